#pragma once

#include <functional>
#include <span>

#include "golfer/PlayerPositionInterface.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace platform {
class Text;
class Transform;
}  // namespace platform
class TheBall;
class RurevAnimationController;
class RurevSoundController;
class ShadowController;
class TurnLeftColliders;
class WalkingZones;
class FlyingController;
class InGameGui;

// The golfer of a hole. Turns the player's pull into a shot vector, picks one
// of six swings by power, angle and lie, strikes the ball at the swing's hit
// event, and afterwards walks (inside one walking zone, when close) or flies
// (along the flying grid, or straight without one) to the ball. Also plays
// his reactions and offers small operations to the mechanisms that carry him.
class RurevController : public platform::Behaviour,
                        public PlayerPositionInterface,
                        public platform::Reportable {
    CF_COMPONENT(RurevController)
public:
    using Callback = std::function<void()>;

    enum class RurevStates {
        IDLE = 0,
        IDLE_IN_FLIGTH = 1,
        MOVING = 2,
        SHOT_IN_PROGRESS = 3,
        IN_TRANSPORT = 4,
        IN_EXTRAANIMATION = 5,
        SHOT_WAITING_CAMERA = 6,
    };
    enum class MoveTypes { WALK = 0, FLY = 1 };
    // The six swings, in the order the choice tries them.
    enum class Swing { Sand, Strong, Medium, Low, Chip, Put };

    // Full power: the longest shot vector on a normal lie.
    static constexpr float MAX_MAGNITUDE = 1.8f;
    // World units per second on foot.
    static constexpr float WALKING_SPEED = 1.1f;
    // Seconds between the start of the walking animation and the first step.
    static constexpr float START_WALK_DELAY = 0.263f;
    // Seconds of the straight flight used when the scene has no flying grid.
    static constexpr float STRAIGHT_FLIGHT_TIME = 2.0f;
    // Power fractions of MAX_MAGNITUDE that separate the swings.
    static constexpr float strongCoef = 0.8f;
    static constexpr float mediumCoef = 0.5f;
    static constexpr float chipCoef = 0.3f;
    // The same limits in power units, as decimals: in float arithmetic
    // 0.8f * 1.8f falls just below 1.44f, and a pull of exactly 1.44 must not
    // be strong.
    static constexpr float STRONG_SHOT_POWER = 1.44f;
    static constexpr float MEDIUM_SHOT_POWER = 0.9f;
    static constexpr float CHIP_SHOT_POWER = 0.54f;
    // Degrees: flatter shots (or steeper back than 180 - this) use the low swing.
    static constexpr float lowSwingAngle = 30.0f;
    // Over-pull threshold as a fraction of the current maximum power.
    static constexpr float RANDOM_LIMIT_RATIO = 1.0f;
    // Range of the wobble amplitude of an over-pulled shot, degrees.
    static constexpr float MIN_RANDOM_ANGLE = 0.0f;
    static constexpr float MAX_RANDOM_ANGLE = 1.0f;
    // An over-pulled release: power bonus and how much the wobble is widened.
    static constexpr float OVER_PULL_POWER = 1.05f;
    static constexpr float OVER_PULL_WOBBLE = 4.0f;
    // The jet-pack drop: down over a quarter second, then up again.
    static constexpr float DROP_DISTANCE = 0.5f;
    static constexpr float DROP_TIME = 0.25f;
    static constexpr float RISE_DISTANCE = 0.7f;
    static constexpr float RISE_TIME = 0.5f;
    static inline const platform::Vector3 forwardRurevOrientation{1.0f, 1.0f, 1.0f};
    static inline const platform::Vector3 backwardRurevOrientation{-1.0f, 1.0f, 1.0f};

    // Scene fields.
    // Horizontal distance from which he flies instead of walking.
    float FlightDistance = 6.0f;
    // Fraction of full power available from sand.
    float SAND_FORCE_RATIO = 0.6f;
    platform::Ref<TheBall> ball;
    platform::Ref<platform::Transform> headPosition;
    platform::Ref<RurevAnimationController> animationController;
    platform::Ref<RurevSoundController> soundController;
    platform::Ref<platform::Text> ballDebugText;

    RurevStates rurevState = RurevStates::IDLE;
    // A move asked for while he was busy, started when the swing returns to idle.
    platform::Vector3 targetLocation;
    bool targetSet = false;
    // The current move must be a walk.
    bool onlyWalk = false;
    // Landing impact / end of the current move (each runs once).
    Callback touchDown;
    Callback finishedMoving;
    // Also called whenever a move has ended (a lift registers here).
    Callback finishedMovingExtra;

    // Found once before the first frame; each may be absent.
    platform::Ref<TurnLeftColliders> turnLeftCollider;
    platform::Ref<WalkingZones> walkingZones;
    platform::Ref<ShadowController> shadowController;
    platform::Ref<FlyingController> flyingController;
    // Shows the aiming indicator; absent in a hole opened on its own.
    platform::Ref<InGameGui> inGameGui;

    // Wobble phase (0..1 and back) and its speed per second.
    float alpha = 0.0f;
    float direction = 25.0f;
    // Current wobble amplitude of an over-pull, degrees.
    float randomAngle = MIN_RANDOM_ANGLE;

    // The last release that started a swing (the run report shows it).
    struct LastShot {
        bool taken = false;
        float angle = 0.0f;  // degrees from +x
        float power = 0.0f;  // fraction of full power (MAX_MAGNITUDE)
        Swing swing = Swing::Put;
    };
    LastShot lastShot;

    // The golfer's world position.
    platform::Vector3 getPosition() override;
    // Starts a walk or a flight to `position` now (the ending scene walks its own way).
    virtual void MoveRurevToPosition(platform::Vector3 position);

    // Gestures (the input machine). A shot was armed: wait for the camera.
    void OnTouchDown();
    // The ball is in view: the stance (only while waiting for the camera).
    void StartShotProcessInput();
    // The current pull (power units): aiming display and power tone.
    void OnTouchMoved(platform::Vector2 deltaTouch);
    // The release: true when a swing started (false before the stance).
    bool OnTouchUp(platform::Vector2 deltaTouch);
    // Takes the shot back; `cancelFinished` when the turn back has ended.
    void OnTouchCancel(Callback cancelFinished);

    // 1.8, or SAND_FORCE_RATIO x 1.8 when the ball lies in sand.
    float GetCurrentMaxMagnitude() const;
    // The pull `deltaTouch` (power units) as a shot vector: capped, wobbling
    // when over-pulled (`isShotVector` at the release), never downward.
    platform::Vector2 CalculateCurrentShotVector(platform::Vector2 deltaTouch, bool isShotVector);
    // The swing for a shot of `magnitude` at `angle` degrees (0..180) from +x.
    static Swing ChooseSwing(float magnitude, float angle, bool sand);
    // Degrees between `v` and +x, 0..180 for a vector that does not point down.
    static float ShotAngle(platform::Vector2 v);

    // Brings the golfer next to the ball (angry first when asked); `callback`
    // runs once he has arrived, `touchDownCallback` only at a flight's landing.
    virtual void MoveToBall(platform::Vector3 position, Callback callback, Callback touchDownCallback,
                            bool withAnghyAnim);
    // Sends the golfer to a point; `targetRechedCallback` runs on arrival.
    // While he is busy the move waits for the end of the swing.
    virtual void MoveRurevTo(platform::Vector3 position, Callback targetRechedCallback, Callback touchDown,
                             bool onlyWalk);
    // Back to idle after the ball was put back by a hazard.
    virtual void HazardOccured();
    // The cheering animation; `callback` runs when it ends.
    virtual void ExecuteLuckyShotAnimation(Callback callback);
    // Back to the state he had when the hole began: moves stopped, idle, on the ground's shadow.
    virtual void ResetState();

    // Takes off again after a landing: a short drop, then up into a hover.
    void StartJetPackWithDrop();
    // Stops a flight where it is and hovers.
    void StopInFlihgt();
    void SetStartTransportation();
    void SeFinishTransportation();
    void RefreshOrientation();
    platform::Vector3 getHeadPosition() const;
    void changeRurevState(RurevStates state) { rurevState = state; }
    // Faces left where a turn-left area holds him, else right.
    void SetZuckosOrientation();
    // Walk or fly: walk only inside one walking zone and closer than FlightDistance.
    bool ShouldWalkTo(platform::Vector3 position) const;
    bool facingRight() const;

    void Report(nlohmann::json& state) const override;
    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // The end of every move: the arrival callbacks, then idle if still moving.
    void RurevFinishedMoving();
    // The end of a walk: the walk-to-idle clip (the arrival at its end, or at
    // once without an animation), the facing of the place, the stop sound.
    void ArriveOnFoot();
    // Faces right when `x` lies right of him, else left.
    void FaceTowards(float x);
    void StopMoveRoutines();

private:
    void onBackToIdleFromShot();
    void onShotCancel();
    void StartShotAnimationAndShot(platform::Vector2 v);
    void ShowDebugReadout(platform::Vector2 v) const;
    // Straight-line placement from where he is to `target` over `duration`,
    // one step at the end of each frame; the last step stands (no snap).
    platform::Routine Glide(platform::Vector3 target, float duration);
    platform::Routine WalkRoutine(platform::Vector3 target, float duration);
    platform::Routine StraightFlightRoutine(platform::Vector3 target);
    platform::Routine JetPackDropRoutine();
    // Jet pack on: flight sound, take-off animation, the shadow stays behind.
    void TakeOff();
    // The landing animation (touch-down at its "BOOM"), orientation, landing
    // sound, the shadow back under him.
    void Land();

    // The pending move's callbacks, kept apart from those of a move still
    // running, and swapped in when the pending move starts.
    Callback pendingFinishedMoving_;
    Callback pendingTouchDown_;
};

CF_ENUM_NAMES(RurevController::RurevStates, "IDLE", "IDLE_IN_FLIGTH", "MOVING", "SHOT_IN_PROGRESS",
              "IN_TRANSPORT", "IN_EXTRAANIMATION", "SHOT_WAITING_CAMERA")
CF_ENUM_NAMES(RurevController::Swing, "Sand", "Strong", "Medium", "Low", "Chip", "Put")
