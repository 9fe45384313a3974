#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/engine/EnumNames.h"
#include "platform/engine/Vector2.h"

namespace com::quillonstudio::input {

class CameraTarget;
class GuideTarget;
class ShotTarget;

// The gesture state machine: turns one finger (or the left mouse button) into
// an armed, aimed and struck shot, a camera drag with fling, a two-finger pan
// and pinch, and a double tap that brings the camera back to the ball. The
// front ends read their device every frame in HandleInput; everything they
// share lives here. Lengths are screen pixels, times seconds of game time.
class BaseInput {
public:
    enum class State {
        BLOCKED = 0,
        FREE = 1,
        DECIDING = 2,
        FRONTAL_READY_TO_CANCEL = 3,
        READY_TO_CANCEL = 4,
        ONE_FINGER = 5,
        TWO_FINGERS = 6,
        CAMERA_ONE_FINGER = 7,
    };

    // A finger must rest this long before a shot can be armed.
    static constexpr float SHOT_LOCK_TIME = 0.2f;
    // Time inside the cancel circle after which an aimed shot is taken back.
    static constexpr float TURN_BACK_TIME = 0.2f;
    // Extra rest asked of a touch that stopped a fling or glide.
    static constexpr float CAMERA_STOP_EXTRA_TIME = 0.3f;
    // The power of a full pull (the golfer's full power).
    static constexpr float FULL_POWER = 1.8f;
    // Density assumed for a screen that reports none.
    static constexpr float DEFAULT_DPI = 96.0f;

    // Partners are not owned and may be null (a missing one is skipped).
    BaseInput(CameraTarget* camController, ShotTarget* player, GuideTarget* guide);
    virtual ~BaseInput();
    BaseInput(const BaseInput&) = delete;
    BaseInput& operator=(const BaseInput&) = delete;

    // One step of the machine; `dt` is the frame's duration.
    virtual void HandleInput(float dt) = 0;

    // The pull from `initialPosition` back to `currentPosition` as a shot
    // vector in power units: pointing away from the pull, shortened by the
    // cancel radius, FULL_POWER at CancelDistance + maxDeltaDistance. Zero
    // inside the cancel circle.
    platform::Vector2 CalculateDeltaVector(platform::Vector2 currentPosition,
                                           platform::Vector2 initialPosition) const;
    // Stores the state and tells the interface whether its menu button may be used.
    void switchInputStateTo(State newState);
    // FREE when enabled, BLOCKED otherwise.
    void EnableHUD(bool enabled);
    // Whether a one-finger press may arm a shot.
    void EnableShotInput(bool enable);
    void DisableInput();
    // Tells the guide (if any) and accepts gestures again.
    void EnableInput();

    // Movement beyond which a first touch becomes a camera drag; the least
    // summed movement of a fling (dpi × 0.15).
    const float FirstFingerThreshold;
    // Radius of the cancel circle and dead zone of the pull (dpi × 0.3).
    const float CancelDistance;
    // Pull beyond the dead zone that gives full power (screen height × 0.3).
    const float maxDeltaDistance;

    bool enableSingleFingerInput = true;
    State inputState = State::BLOCKED;
    float turnBackTime = 0.0f;
    platform::Vector2 firstFingerInitialPosition;
    // Far in the past until the first touch, so no early press looks recent.
    float touchStartedTime = -1.0e6f;

    CameraTarget* camController = nullptr;
    ShotTarget* player = nullptr;
    GuideTarget* guide = nullptr;

    // Counts every state switch; a late callback compares it to see whether
    // the machine moved on meanwhile.
    uint64_t stateChanges() const { return stateChanges_; }
    // The name of the front end for logs and the run report.
    const char* Name() const { return name_; }

protected:
    // One finger (or the left button) as the shared states see it.
    struct Pointer {
        bool exists = false;
        bool ended = false;
        platform::Vector2 position;
    };

    float Now() const;
    float DistanceFromStart(const Pointer& p) const;

    // DECIDING, a finger that rested long enough: arms the shot. False when
    // shots are off, the rest is too short, or the guide holds it back.
    bool TryArmShot();
    void HandleFrontalReadyToCancel(const Pointer& p, float dt);
    void HandleReadyToCancel(const Pointer& p);
    void HandleOneFinger(const Pointer& p);

    // BLOCKED while the golfer turns back; FREE once he has.
    void CancelShotAndWait();
    // The turn-back callback: FREE, unless the machine moved on meanwhile.
    std::function<void()> FreeWhenTurnedBack();

    // Partner calls that tolerate a missing partner.
    void ShotTouchDown();
    void ShotTouchMoved(platform::Vector2 delta);
    void ShotCancel(std::function<void()> finished);
    bool ShotTouchUp(platform::Vector2 delta);
    void GuideCancelTouch();

    const char* name_ = "BaseInput";

private:
    uint64_t stateChanges_ = 0;
    // Callbacks handed to partners watch this to know the machine still exists.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

CF_ENUM_NAMES(BaseInput::State, "BLOCKED", "FREE", "DECIDING", "FRONTAL_READY_TO_CANCEL", "READY_TO_CANCEL",
              "ONE_FINGER", "TWO_FINGERS", "CAMERA_ONE_FINGER")

}  // namespace com::quillonstudio::input
