#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace platform {
class AnimationState;
class SkeletonAnimation;
class TrackEntry;
}  // namespace platform

// Drives the golfer's skeleton on track 0: idle with fidgets, the stance with
// fidgets of its own, six swings and the turn back, walking, jet-pack flight
// and landing, anger and cheering. Turns the clips' events and ends into the
// golfer controller's callbacks: the club meeting the ball, the jet pack
// touching down, and the ends of swing, walk and landing. A clip replaced
// before its end drops its pending callbacks (the runtime's rule).
class RurevAnimationController : public platform::Behaviour {
    CF_COMPONENT(RurevAnimationController)
public:
    using Callback = std::function<void()>;

    enum class RurevAnimationState {
        IDLE = 0,
        PREPARE = 1,
        FLIGHT = 2,
        SWING = 3,
        WALKING = 4,
        TRANSISION = 5,
        EXTRAPERPARE = 6,
        EXTRAIDLE = 7,
        FLIGHT_IDLE = 8,
    };

    // What an idle or stance fidget timer's draw gives.
    enum class Fidget { None, Scratching, LookAround, HappyShot, StepShot };

    // Event texts at which the club meets the ball, and the jet pack's touch-down.
    static constexpr const char* STRONG_HIT = "swing_strong.Hit";
    static constexpr const char* MEDIUM_HIT = "HIt";
    static constexpr const char* LOW_HIT = "HIt";
    static constexpr const char* CHIP_HIT = "swing_med.Hit";
    static constexpr const char* PUT_HIT = "swing_med.Hit";
    static constexpr const char* SAND_HIT = "swing_med.Hit";
    static constexpr const char* TOUCH_DOWN = "BOOM";
    // Speed of the whole skeleton while he starts to walk.
    static constexpr float START_WALK_TIME_SCALE = 1.3f;
    // Speed of the turn into the stance.
    static constexpr float TURN_TIME_SCALE = 1.5f;

    // The golfer's skeleton; the first one on this object or below it when not set.
    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;

    // Clip names (scene data that comes with the rig).
    std::string idleAnimationName = "idle";
    std::string lookArroundAnimationName = "idle_look_around";
    std::string scratchingAnimationName = "idle_scratch";
    std::string victoryAnimationName = "victory";
    std::string angryAnimationName = "angry";
    std::string idleToWalkAnimationName = "idle_to_walk";
    std::string walkAnimationName = "walk";
    std::string walkToIdleAnimationName = "walk_to_idle";
    std::string startFlightAnimationName = "flight_start";
    std::string flightAnimationName = "flight";
    std::string endFlightAnimationName = "flight_land";
    std::string turnAnimationName = "turn";
    std::string turnBackAnimationName = "turn_back";
    std::string happyShotAnimationName = "stance_dance";
    std::string stepShotAnimationName = "stance_step";
    std::string strongSwingAnimationName = "swing_strong";
    std::string mediumSwingAnimationName = "swing_medium";
    std::string chipSwingAnimationName = "swing_chip";
    std::string lowSwingAnimationName = "swing_low";
    std::string sandSwingAnimationName = "swing_sand";
    std::string putSwingAnimationName = "swing_put";

    // Chances of the two idle fidgets (scratching first, then looking around).
    static constexpr float chanceForBalls = 0.05f;
    static constexpr float chanceForLookAround = 0.15f;
    // Timer ranges (seconds) and chances of the stance fidgets: scene data.
    float minTimeForIdleSwitch = 12.0f;
    float maxTimeForIdleSwitch = 20.0f;
    float chanceForDancing = 0.1f;
    float chanceForStepping = 0.2f;
    float minTimeForPrepareSwitch = 4.0f;
    float maxTimeForPrepareSwitch = 8.0f;

    float timeIdle = 15.0f;
    float timePrepare = 5.0f;
    RurevAnimationState animState = RurevAnimationState::IDLE;

    // After a swing's turn-back / a cancel's turn-back has ended.
    platform::Event<> backToIdleFromShot;
    platform::Event<> onShotCancel;

    // The idle loop.
    void StartIdle();
    // The turn into the stance; its last pose is the stance.
    void PrepareForShot();
    // The swings: `onHit` runs when the clip's hit event fires.
    void ExecuteStrongShot(Callback onHit);
    void ExecuteMediumShot(Callback onHit);
    void ExecuteChipShot(Callback onHit);
    void ExecutePutShot(Callback onHit);
    void ExecuteSandShot(Callback onHit);
    void ExecuteLowSwingShot(Callback onHit);
    // The turn back after a swing; then backToIdleFromShot and `shotFinished`.
    void ShotFinished(Callback shotFinished);
    // The turn back after a cancelled shot; then onShotCancel and `shotFinished`.
    void ShotCancel(Callback shotFinished);
    // Idle-to-walk (the skeleton 1.3 times faster), then the walk loop;
    // `animationLoopStart` when the loop begins.
    void StartWalking(Callback animationLoopStart);
    // Walk-to-idle; `callback` when it has ended.
    void StopWalking(Callback callback);
    // Take-off, then the flight loop; nothing when already flying.
    void StartFlight();
    // The landing: `touchDown` at its touch-down event, `animationEnd` at its end.
    void StopFlight(Callback animationEnd, Callback touchDown);
    void SetAngryAnim(Callback moveCallback);
    void SetHappyAnim(Callback animCallback);

    // The fidget a draw `r` in [0, 1] gives when the idle timer runs out.
    static Fidget ChooseIdleFidget(float r);
    // The fidget a draw gives when the stance timer runs out.
    Fidget ChooseStanceFidget(float r) const;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void LateUpdate() override;

private:
    platform::AnimationState* State();
    // Sets `clip` on track 0 with the whole skeleton back at normal speed.
    // Callbacks are hooked by Wire (in the .cpp): a clip that cannot play (no
    // skeleton, an unknown name) counts as played at once, so the golfer's
    // chains never stall on bad content.
    std::shared_ptr<platform::TrackEntry> SetClip(const std::string& clip, bool loop);
    void Queue(const std::string& clip, bool loop);
    void ExecuteSwing(const std::string& clip, const char* hitText, Callback onHit);
    void BackToIdle();
    void NewIdleTimer();
    void NewPrepareTimer();
    void UpdateIdleFidget(float dt);
    void UpdateStanceFidget(float dt);
    void PlayIdleFidget(const std::string& clip);
    void PlayStanceFidget(const std::string& clip);
};

CF_ENUM_NAMES(RurevAnimationController::RurevAnimationState, "IDLE", "PREPARE", "FLIGHT", "SWING", "WALKING",
              "TRANSISION", "EXTRAPERPARE", "EXTRAIDLE", "FLIGHT_IDLE")
