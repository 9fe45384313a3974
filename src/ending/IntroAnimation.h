#pragma once

#include <functional>

#include <string>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"

namespace platform {
class CanvasGroup;
class FieldVisitor;
class RectTransform;
}  // namespace platform

// One keyed channel of the film: a curve over the clip's seconds driving one
// property of one picture ("alpha" of a group; "x", "y", "rotation" or
// "scale" of a rectangle).
struct IntroTrack {
    platform::Ref<platform::RectTransform> target;
    platform::Ref<platform::CanvasGroup> group;
    std::string channel;
    platform::AnimationCurve curve;

    void Fields(platform::FieldVisitor& f);
    void Apply(float t) const;
};

// The opening film on the interface canvas, and the relay of its end: the
// clip's end event calls `AnimFinished`, which hands over to whoever waits
// for the intro (the intro panel). A waiter that arrives after the end is
// called at once. The film is a keyed clip: the picture fades in, the ball's
// light rises over the skyline along an arc, the title comes up; `tracks`
// key any other picture of the film.
class IntroAnimation : public platform::Behaviour {
    CF_COMPONENT(IntroAnimation)
public:
    // Called once when the film reaches its end event.
    std::function<void()> onAnimationFinished;

    // Seconds of the whole clip, and of its end event within it.
    float clipLength = 10.0f;
    float endEventTime = 10.0f;
    float fadeInTime = 1.5f;
    // The title rises at this second of the clip, over `titleFadeTime`.
    float titleAt = 6.5f;
    float titleFadeTime = 1.5f;
    platform::Ref<platform::CanvasGroup> film;
    platform::Ref<platform::CanvasGroup> title;
    platform::Ref<platform::RectTransform> ball;
    platform::Vector2 ballFrom;
    platform::Vector2 ballTo;
    float arcHeight = 300.0f;
    std::vector<IntroTrack> tracks;

    // Starts the clip from its beginning (activating the film).
    void Play();
    // The clip's end event.
    void AnimFinished();
    // Sets the waiter; after the end it runs at once.
    void SetOnAnimationFinished(std::function<void()> callback);

    bool playing() const { return playing_; }
    bool finished() const { return finished_; }
    // Seconds into the clip.
    float clipTime() const;

    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

private:
    platform::Routine Run();
    void Pose(float t);

    platform::Coroutine running_;
    float startTime_ = 0.0f;
    bool playing_ = false;
    bool finished_ = false;
};
