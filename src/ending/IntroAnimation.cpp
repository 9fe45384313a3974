/*
 * Plays a film by computing its pictures from the seconds since Play. Play notes the start time
 * and starts Run, which calls Pose every frame until endEventTime and then AnimFinished. That
 * hands over to the one stored waiter; SetOnAnimationFinished calls a late one directly.
 */
#include "ending/IntroAnimation.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(IntroAnimation);

void IntroAnimation::Fields(platform::FieldVisitor& f) {
    f.Field("clipLength", clipLength);
    f.Field("endEventTime", endEventTime);
    f.Field("fadeInTime", fadeInTime);
    f.Field("titleAt", titleAt);
    f.Field("titleFadeTime", titleFadeTime);
    f.Field("film", film);
    f.Field("title", title);
    f.Field("ball", ball);
    f.Field("ballFrom", ballFrom);
    f.Field("ballTo", ballTo);
    f.Field("arcHeight", arcHeight);
    f.Field("tracks", tracks);
}

void IntroTrack::Fields(platform::FieldVisitor& f) {
    f.Field("target", target);
    f.Field("group", group);
    f.Field("channel", channel);
    f.Field("curve", curve);
}

// The x and y channels each change one coordinate and keep the other, so two tracks can move one
// rectangle. A channel with a name not tested here does nothing.
void IntroTrack::Apply(float t) const {
    const float v = curve.Evaluate(t);
    if (channel == "alpha") {
        if (group)
            group->alpha = std::clamp(v, 0.0f, 1.0f);
        return;
    }
    platform::RectTransform* rect = target.get();
    if (!rect)
        return;
    if (channel == "x" || channel == "y") {
        platform::Vector2 p = rect->anchoredPosition();
        (channel == "x" ? p.x : p.y) = v;
        rect->SetAnchoredPosition(p);
    } else if (channel == "rotation") {
        rect->transform()->SetLocalEulerAngles({0.0f, 0.0f, v});
    } else if (channel == "scale") {
        rect->transform()->SetLocalScale({v, v, 1.0f});
    }
}

void IntroAnimation::Play() {
    gameObject()->SetActive(true);
    if (running_)
        StopCoroutine(running_);
    finished_ = false;
    playing_ = true;
    startTime_ = platform::Time::time();
    Pose(0.0f);
    running_ = StartCoroutine(Run());
}

float IntroAnimation::clipTime() const {
    return playing_ || finished_ ? platform::Time::time() - startTime_ : 0.0f;
}

platform::Routine IntroAnimation::Run() {
    // The end event sits inside the clip; what follows it is the held last pose.
    for (;;) {
        const float t = platform::Time::time() - startTime_;
        // Posed before the test, so the frame that reaches endEventTime still gets its pose.
        Pose(t);
        if (t >= endEventTime)
            break;
        co_await platform::WaitForNextFrame{};
    }
    AnimFinished();
}

void IntroAnimation::Pose(float t) {
    const float clip = std::clamp(t, 0.0f, clipLength);
    if (film)
        film->alpha = fadeInTime > 0.0f ? std::min(1.0f, clip / fadeInTime) : 1.0f;
    if (title)
        title->alpha = titleFadeTime > 0.0f ? std::clamp((clip - titleAt) / titleFadeTime, 0.0f, 1.0f)
                                            : (clip >= titleAt ? 1.0f : 0.0f);
    // Tracks come after film and title and before the ball: where two drive the same property, the
    // later one wins.
    for (const IntroTrack& track : tracks)
        track.Apply(clip);
    if (!ball)
        return;
    // The light's flight ends at the title: an arc like a good drive.
    const float f = titleAt > 0.0f ? std::min(1.0f, clip / titleAt) : 1.0f;
    const platform::Vector2 along = ballFrom + (ballTo - ballFrom) * f;
    // 4f(1 - f) is 0 at both ends and 1 in the middle. With the defaults, 1.625 seconds give f =
    // 0.25 and a lift of 225, and 3.25 seconds the full 300.
    ball->SetAnchoredPosition({along.x, along.y + arcHeight * 4.0f * f * (1.0f - f)});
}

void IntroAnimation::AnimFinished() {
    if (finished_) {
        Log::E("IntroAnimation: the end event came twice");
        return;
    }
    finished_ = true;
    playing_ = false;
    // The waiter is taken out before it is called, so it runs once, and a Play with a new waiter
    // from inside it is not wiped afterwards.
    auto callback = std::move(onAnimationFinished);
    onAnimationFinished = nullptr;
    if (callback)
        callback();
}

void IntroAnimation::SetOnAnimationFinished(std::function<void()> callback) {
    // There is room for one: a second waiter set before the end replaces the first.
    if (!finished_) {
        onAnimationFinished = std::move(callback);
        return;
    }
    if (callback)
        callback();
}
