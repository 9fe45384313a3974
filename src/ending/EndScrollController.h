#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace platform
class CameraController;

// The end sequence after the boy has come back: the camera's slow journey up
// over the trees, along the night sky and down again, night falling on the
// way, the closing lines started early and the credits at the bottom. Every
// step is timed from the sequence's start on the game clock.
class EndScrollController : public platform::Behaviour {
    CF_COMPONENT(EndScrollController)
public:
    static constexpr float CAMERA_Z = -25.0f;
    static constexpr float SCROLL_CAMERA_Z = -25.0f;
    // Lets the camera's clamp take it far above the level.
    static constexpr float TOP_LIMIT_RAISE = 100.0f;
    static constexpr float NIGHT_DELAY = 19.0f;
    static constexpr float NIGHT_TIME = 12.0f;
    static constexpr float LINES_DELAY = 6.0f;
    static constexpr float LINES_TIME = 47.0f;
    static constexpr float TO_TOP_TIME = 27.0f;
    static constexpr float AT_TOP_WAIT = 7.0f;
    static constexpr float TO_MIDDLE_TIME = 34.0f;
    static constexpr float AT_MIDDLE_WAIT = 13.0f;
    static constexpr float TO_BOTTOM_TIME = 3.0f;
    static constexpr float CREDITS_TIME = 22.0f;

    platform::Ref<platform::Transform> endScrollTopPosition;
    platform::Ref<platform::Transform> endScrollmiddlePossition;
    platform::Ref<platform::Transform> endScrollbottomPosition;
    // The level's upper-right corner marker (the camera's upper bound).
    platform::Ref<platform::Transform> topLimit;
    platform::Ref<platform::GameObject> dayScene;
    platform::Ref<platform::GameObject> nightScene;
    platform::Ref<platform::SpriteRenderer> nightSky;

    // Once; a second call is ignored.
    void StartEndGameSequence();

    bool started() const { return started_; }
    // Seconds since the sequence began (0 before).
    float sequenceSeconds() const;
    // Which leg of the camera's journey runs: 0 up, 1 waiting on top, 2 along,
    // 3 waiting, 4 down, 5 credits.
    int leg() const { return leg_; }

    void Awake() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

private:
    platform::Routine NightFalls();
    platform::Routine ClosingLines();
    platform::Routine Journey();
    platform::Routine Glide(platform::Ref<platform::Transform> to, float time);
    void SetNightAlpha(float a);

    platform::Ref<CameraController> cameraController;
    float startTime_ = 0.0f;
    bool started_ = false;
    int leg_ = -1;
    int glidesStarted_ = 0;
    int glidesArrived_ = 0;
};
