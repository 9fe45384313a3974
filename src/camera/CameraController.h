#pragma once

#include <functional>
#include <span>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace platform {
class AudioSource;
class Camera;
class Transform;
}  // namespace platform
class TheBall;
class TurnLeftColliders;
class WalkingZones;

// Decides where the hole's perspective camera stands: it follows a struck ball,
// lets the player drag, fling and pinch the view, brings the ball back into view
// before a shot, glides between the level and the sky above it for the menu and
// the end of a hole, and runs the scripted views of mechanisms and the ending.
// Every position it sets itself stays inside the level rectangle and inside the
// allowed depth range. Sits on the object of the scene's Camera.
class CameraController : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(CameraController)
public:
    enum class State { FREE = 0, LOCKED = 1, CANCELABLE = 2, RETURNING = 3 };
    using Callback = std::function<void()>;
    using Progress = std::function<void(float)>;

    // Vertical field of view set on the camera at creation, degrees.
    static constexpr float FIELD_OF_VIEW = 18.0f;
    // Outer borders (the ball is pinned there) as fractions of the screen.
    static constexpr float leftBorderRatio = 0.05f;
    static constexpr float rightBorderRatio = 0.95f;
    static constexpr float bottomBorderRatio = 0.2f;
    static constexpr float topBorderRatio = 0.9f;
    // The inner zone the camera eases the ball back into.
    static constexpr float firstLeftRatio = 0.2f;
    static constexpr float firstRightRatio = 0.8f;
    static constexpr float firstTopRatio = 0.8f;
    static constexpr float firstBottomRatioContant = 0.25f;
    // Step by which the inner bottom line rises at a shot and sinks again.
    static constexpr float jumpFixHeight = 0.05f;
    // The camera never stands farther than this from the play plane.
    static constexpr float FARTHEST_DEPTH_LIMIT = -35.0f;
    // Where the ball sits across the screen: left third, right third where
    // the golfer plays to the left.
    static constexpr float HORIZONTAL_RATIO_RIGHT_PLAY = 0.33f;
    static constexpr float HORIZONTAL_RATIO_LEFT_PLAY = 0.66f;
    // Glides: the pan after the hole was shown (units/s, after a pause), the
    // return before a shot, the settle after a stroke, flings (seconds).
    static constexpr float PAN_DELAY = 0.5f;
    static constexpr float PAN_SPEED = 5.0f;
    static constexpr float RETURN_TIME = 1.0f;
    static constexpr float STOP_FOLLOW_TIME = 2.0f;
    static constexpr float FLING_TIME = 1.0f;
    // Depth change per pixel of finger spread, and the pinch speed (depth
    // units/s) a release must exceed to keep zooming.
    static constexpr float PINCH_DEPTH_PER_PIXEL = 0.02f;
    static constexpr float ZOOM_FLING_THRESHOLD = 2.0f;
    // Depth change per notch of the mouse wheel (desktop only).
    static constexpr float WHEEL_DEPTH_PER_NOTCH = 1.5f;

    State currentState = State::FREE;
    // Corners of the level rectangle; the view never leaves it (except the sky
    // position of the menu switch).
    platform::Ref<platform::Transform> lowerLeftCornerLimit;
    platform::Ref<platform::Transform> upperRightCornerLimit;
    // Optional: where the view's lower edge rests in the sky (menu) position.
    platform::Ref<platform::Transform> topBottomMenuPosition;
    // Speed of the menu switch glide, units/s.
    float verticalCameraSpeed = 8.0f;
    // Inner bottom line: 0.25 at rest, 0.30 right after a shot.
    float firstBottomRatio = firstBottomRatioContant;
    platform::Ref<TheBall> ball;
    // Easing of smooth moves and of the fling decay.
    platform::AnimationCurve smoothCameraMoveCurve =
        platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float tanHalfFOV = 0.0f;
    float aspectRatio = 1.0f;
    float closestZposition = -18.0f;
    float farthestZposition = FARTHEST_DEPTH_LIMIT;
    platform::Ref<WalkingZones> walkingZones;
    platform::Ref<TurnLeftColliders> turnLeftCollider;
    bool shouldResetGoneUp = false;
    bool firstZoneActive = false;
    // Optional ambience, silent in the sky and faded in on the way down.
    platform::Ref<platform::AudioSource> atmospericAudioSource;
    float atmospericVolume = 0.0f;
    // The level position the menu switch comes back down to.
    platform::Vector3 bottomPosition;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Fields(platform::FieldVisitor& f) override;
    // Adds the camera's state under "camera".
    void Report(nlohmann::json& state) const override;

    // --- Hole start and the sky ---

    // A hole not finished before: the level position frames `holePosition`;
    // the camera waits in the sky above it.
    virtual void InitializeStartingPositions(platform::Vector3 holePosition);
    // A hole finished before: the level position frames the ball (the argument
    // is not used); the camera waits in the sky above it.
    virtual void InitializeStartingPositionsAlreadyFinished(platform::Vector3 position);
    // The ending scene: the level position frames `position` at depth
    // `cameraZ` (not clamped); the camera waits in the sky above it.
    virtual void InitializeStartingPositionEnd(platform::Vector3 position, float cameraZ);
    // Glides between the level and the sky; `menuCameraOffset` gets, every
    // frame, how many view heights the camera is below the sky position.
    virtual void MenuSwitchCamera(Progress menuCameraOffset, Callback finished);
    // The menu switch itself, for callers that run it on their own object.
    platform::Routine MenuCameraSwitchEnumerator(Progress menuCameraOffset, Callback finished);
    // After a pause, glides from the hole to the ball at PAN_SPEED.
    virtual void PanCamOnScene(Callback panEndCallback);
    // The sky y: the view's lower edge on the sky marker, else on the level's top.
    float GetCameraMenuUpYPosition() const;

    // --- Framing the ball ---

    // `playerVisible` at once when the ball is well in view, else after the
    // return glide (state RETURNING meanwhile).
    virtual void ShowBallForShot(Callback playerVisible);
    // The ball strictly inside the outer borders.
    bool IsPlayerAndBallVisible() const;
    // Glides to the ball in RETURN_TIME, sets FREE, then calls `finished`.
    virtual void ReturnToGoodLocation(Callback finished);
    // Glides to the ball in RETURN_TIME, then calls `callback`; state unchanged,
    // except that a stroke's settle glide still running then ends (FREE).
    virtual void ReturnToBestPosition(Callback callback);
    // The stroke has ended: a cancelable settle glide to the ball, then FREE.
    virtual void StopFolowing();
    // FREE, every camera routine stopped, and straight to the ball (hole restart).
    virtual void ResetCameraState();
    // Straight to the ball (editor tool).
    virtual void SetCameraToInitialPositionDebug();

    // --- Gestures ---

    // One-finger drag by `mouseDelta` pixels: the scene follows the finger.
    virtual void HandleSingleFingerInput(platform::Vector2 mouseDelta);
    // End of a long enough drag: a fling that keeps the drag's speed and decays
    // over FLING_TIME.
    virtual void HandleSwipe(platform::Vector2 swipeDelta, float deltaTime);
    // Two-finger pan by `deltaPosition` pixels and pinch by `deltaMagnitude`
    // pixels of finger spread (spreading comes closer).
    virtual void HandleCameraInput(platform::Vector2 deltaPosition, float deltaMagnitude);
    // End of a pinch with its summed spread and duration: a fast one keeps zooming.
    virtual void CameraInputFinished(float deltaMagnitude, float deltaTime);
    // Mouse wheel (desktop): `wheelDelta` notches, positive comes closer.
    virtual void HandleScrollZoom(float wheelDelta);
    // A finger went down: a cancelable move stops. True only if a recorded
    // routine was stopped.
    virtual bool CancelAnyFreeMovement();

    // --- Scripted views ---

    // Glides in `transitionTime` to frame `position` at depth `cameraZ`, then
    // calls `atPosition`; the state is FREE from the start.
    virtual void GoToCinematicView(platform::Vector3 position, float cameraZ, float transitionTime,
                                   Callback atPosition);
    // As GoToCinematicView with `position` in the middle of the view.
    virtual void GoToCenterCinematicView(platform::Vector3 position, float cameraZ, float transitionTime,
                                         Callback atPosition);
    // Straight to the clamped framing of `position` at depth `cameraZ`.
    virtual void CinematicShowAt(platform::Vector3 position, float cameraZ);

    // --- Positions ---

    // The framing of the ball at the current depth (not clamped).
    platform::Vector3 GetBestCameraPosition() const;
    // The framing of any point at depth `cameraZ` (not clamped): the point sits
    // a third of the way in from one side, at its walking zone's height.
    platform::Vector3 GetBestCameraPositionForPosition(platform::Vector3 position, float cameraZ) const;
    // The framing of where a carried ball will be, at the current depth.
    platform::Vector3 GetBestCameraPositionNextBallPos(platform::Vector3 ballPos) const;
    // Eases the camera to the safe `newPosition` in `moveTime` seconds after
    // `delay` seconds, then calls `finished`. Never changes the state; may run
    // on another behaviour (it stops by itself if this camera dies).
    platform::Routine moveCameraSmooth(platform::Vector3 newPosition, float moveTime, Callback finished,
                                       float delay = 0.0f);
    // Places the camera at the safe position for `position`.
    void setCameraPosition(platform::Vector3 position);
    // The clamp: depth into [farthest, closest], then the view into the level
    // (its left and bottom edges win when the view is wider or taller).
    platform::Vector3 GetSafeCameraPosition(platform::Vector3 desiredPosition) const;
    // Half the width of the view on the play plane.
    float GetHorizontalCameraWidth() const;
    // x of the view's right edge on the play plane.
    float GetRightCameraLimitX() const;

    // --- Routines and state ---

    // A fling of `cameraVelocity` (units/s in the plane) decaying over `moveTime`; FREE at the end.
    platform::Routine SwipeCameraWithSpeed(platform::Vector3 cameraVelocity, float moveTime);
    // The same along the depth only (the z part of `cameraVelocity`).
    platform::Routine SwipeCameraWithSpeedZoom(platform::Vector3 cameraVelocity, float moveTime);
    void switchCurrentState(State newState) { currentState = newState; }
    // CANCELABLE without a recorded routine.
    void SetStateCancelable() { currentState = State::CANCELABLE; }

    // Half height of the view on the play plane for a camera at depth z.
    float HalfHeightAt(float z) const;
    // Whether the camera can place a view at all (its Camera and both corners exist).
    bool HasLevel() const;

private:
    void OnBallShot();
    void FollowBall();
    platform::Vector3 Position() const;
    void Place(platform::Vector3 p);
    platform::Vector3 BallPosition() const;
    // The camera moved so that the scene follows a finger moved by `delta` pixels.
    platform::Vector3 PositionFromScreenDelta(platform::Vector2 delta) const;
    platform::Routine PanRoutine(Callback panEndCallback);
    platform::Routine Fling(platform::Vector3 cameraVelocity, float moveTime, bool alongDepth);
    // Glides to the ball's framing; false (nothing started) without a level or ball.
    bool GlideToBall(float moveTime, Callback finished, platform::Coroutine* started = nullptr);
    // Records the move that touches may cancel, stopping the one it replaces.
    void RecordCancelable(platform::Coroutine routine);
    // In CANCELABLE: stops the recorded move and sets FREE; true if one was stopped.
    bool StopCancelable();
    bool CanFrameBall() const;
    void EndSettleGlide();
    void CinematicGlide(const std::function<platform::Vector3()>& target, float transitionTime,
                        Callback atPosition);

    platform::Ref<platform::Camera> camera_;
    platform::Coroutine cancelable_;
    // The glide StopFolowing started, while it may still run.
    platform::Coroutine settle_;
    uint64_t shotToken_ = 0;
    platform::Ref<TheBall> subscribedBall_;
};

CF_ENUM_NAMES(CameraController::State, "FREE", "LOCKED", "CANCELABLE", "RETURNING")
