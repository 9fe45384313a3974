/*
 * Moves a rectangle from one anchored position to another over time. Play records the start and
 * places the element, and Update advances it each frame until the time is up, then reports the
 * finish.
 */
#include "ui/TweenPos.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

CF_REGISTER_COMPONENT(TweenPos);

void TweenPos::Fields(platform::FieldVisitor& f) {
    f.Field("from", from);
    f.Field("to", to);
    f.Field("time", time);
    f.Field("playOnStart", playOnStart);
    f.Field("rectTransform", rectTransform);
    f.Field("curve", curve);
}

void TweenPos::Awake() {
    if (!rectTransform)
        rectTransform = GetComponent<platform::RectTransform>();
}

void TweenPos::Start() {
    if (playOnStart)
        Play(nullptr);
}

void TweenPos::Play(std::function<void()> finish) {
    // Play may be called before Awake has run, so the rectangle is looked up here as well.
    if (!rectTransform)
        rectTransform = GetComponent<platform::RectTransform>();
    // Restarting replaces the previous finish call, which then does not run.
    onFinish = std::move(finish);
    startTime = platform::Time::time();
    moveVector = to - from;
    Place(from);
    running = true;
}

void TweenPos::Place(platform::Vector2 p) {
    if (rectTransform)
        rectTransform->SetAnchoredPosition(p);
}

void TweenPos::Update() {
    if (!running)
        return;
    // A time of 0 or less yields 2, past the end, so the next Update goes straight to the target
    // without dividing by zero.
    float t = time > 0.0f ? (platform::Time::time() - startTime) / time : 2.0f;
    if (t <= 1.0f) {
        float share = curve.length() > 0 ? curve.Evaluate(t) : t;
        Place(from + moveVector * share);
        return;
    }
    Place(to);
    running = false;
    // The finish call may start the tween again.
    auto finish = std::move(onFinish);
    // Cleared before the call, because clearing it afterwards would erase the callback of a tween
    // restarted from inside finish.
    onFinish = nullptr;
    if (finish)
        finish();
}
