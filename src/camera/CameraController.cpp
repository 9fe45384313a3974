/*
 * Moves a perspective camera over a level, with view sizes measured on the plane z = 0: it follows
 * the ball, obeys gestures, glides to chosen framings and travels between level and sky.
 * Following, dragging and flings go through setCameraPosition, which clamps to the level corners;
 * glides clamp their target once, and sky moves use Place, which does not clamp. currentState
 * decides who may act: LOCKED, set by a shot, enables following, and CANCELABLE lets a touch stop
 * the recorded move. Awake must run before any framing call, since it computes the view factors
 * and the depth range.
 */
#include "camera/CameraController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "golfer/TurnLeftColliders.h"
#include "golfer/WalkingZone.h"
#include "golfer/WalkingZones.h"
#include "hole/common/CommonConstants.h"
#include "hole/common/TheBall.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using platform::Vector2;
using platform::Vector3;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(CameraController);

namespace {

float ScreenW() {
    return static_cast<float>(platform::Screen::width());
}
float ScreenH() {
    return static_cast<float>(platform::Screen::height());
}

// Progress of a timed move started at `startTime`; past 1 once `duration` is over.
float Elapsed(float startTime, float duration) {
    return (platform::Time::time() - startTime) / duration;
}

// Invoking an empty std::function throws, so optional callbacks are run through this check.
void Call(const CameraController::Callback& callback) {
    if (callback)
        callback();
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void CameraController::Awake() {
    camera_ = GetComponent<platform::Camera>();
    if (camera_)
        camera_->fieldOfView = FIELD_OF_VIEW;
    tanHalfFOV = std::tan(FIELD_OF_VIEW * 0.5f * platform::Mathf::Deg2Rad);
    aspectRatio = ScreenW() / ScreenH();
    ball = platform::FindObjectOfType<TheBall>();
    walkingZones = platform::FindObjectOfType<WalkingZones>();
    turnLeftCollider = platform::FindObjectOfType<TurnLeftColliders>();

    // Depths are negative, so the closest one is the larger number and the farthest one the
    // smaller.
    closestZposition = -18.0f;
    farthestZposition = FARTHEST_DEPTH_LIMIT;
    if (lowerLeftCornerLimit && upperRightCornerLimit) {
        Vector3 ll = lowerLeftCornerLimit->position();
        Vector3 ur = upperRightCornerLimit->position();
        // The width is turned into the view height it would fill, and the tighter of the two
        // decides. A level 60 wide and 30 high at aspect 1.5 gives min(30, 40) = 30; with
        // tanHalfFOV 0.5 the farthest depth is -30, unless FARTHEST_DEPTH_LIMIT stops it sooner.
        float levelSpan = std::min(ur.y - ll.y, (ur.x - ll.x) / aspectRatio);
        farthestZposition = std::max(-0.5f * levelSpan / tanHalfFOV, FARTHEST_DEPTH_LIMIT);
    }
    // A level lower (or narrower) than the view at the nearest depth would put
    // the farthest depth in front of the nearest one, and the clamp would then
    // flip the camera between the two every time it runs: keep the range whole.
    farthestZposition = std::min(farthestZposition, closestZposition);

    if (!HasLevel())
        Log::E(
            "CameraController needs a Camera on its object and both level corners; the view will not move");
    bottomPosition = GetSafeCameraPosition(Position());

    if (atmospericAudioSource) {
        // The volume set in the scene is remembered and the source is muted; the switch from the
        // sky down to the level fades it back in, and the way up fades it out.
        atmospericVolume = atmospericAudioSource->volume();
        atmospericAudioSource->SetVolume(0.0f);
    }
}

void CameraController::Start() {
    if (!ball)
        return;
    // Keeps the ball that issued the token, so OnDestroy unsubscribes from that same ball even if
    // the ball field has changed by then.
    subscribedBall_ = ball;
    shotToken_ = ball->onShotCallback.Add([this] { OnBallShot(); }, this);
}

void CameraController::OnDestroy() {
    if (TheBall* b = subscribedBall_.get())
        b->onShotCallback.Remove(shotToken_);
    subscribedBall_.Reset();
}

void CameraController::Fields(platform::FieldVisitor& f) {
    f.Field("lowerLeftCornerLimit", lowerLeftCornerLimit);
    f.Field("upperRightCornerLimit", upperRightCornerLimit);
    f.Field("topBottomMenuPosition", topBottomMenuPosition);
    f.Field("verticalCameraSpeed", verticalCameraSpeed);
    f.Field("smoothCameraMoveCurve", smoothCameraMoveCurve);
    f.Field("atmospericAudioSource", atmospericAudioSource);
}

void CameraController::Report(nlohmann::json& state) const {
    Vector3 p = Position();
    state["camera"] = {{"currentState", platform::EnumName(currentState)},
                       {"position", {p.x, p.y, p.z}},
                       {"firstBottomRatio", firstBottomRatio},
                       {"firstZoneActive", firstZoneActive}};
}

// ---------------------------------------------------------------- geometry

bool CameraController::HasLevel() const {
    return camera_ && lowerLeftCornerLimit && upperRightCornerLimit;
}

bool CameraController::CanFrameBall() const {
    // Stands before code that uses camera_, the corners and the ball without checking them again,
    // such as FollowBall.
    return HasLevel() && ball;
}

Vector3 CameraController::Position() const {
    return transform()->position();
}

void CameraController::Place(Vector3 p) {
    // Sets the position without clamping. Sky positions lie above the level, and
    // GetSafeCameraPosition would pull them back down.
    transform()->SetPosition(p);
}

Vector3 CameraController::BallPosition() const {
    return ball ? ball->transform()->position() : Vector3{};
}

// Half the height visible on the plane z = 0: at z = -20 with tanHalfFOV 0.5 it is 10, and the
// half width is that times aspectRatio.
float CameraController::HalfHeightAt(float z) const {
    return tanHalfFOV * std::fabs(z);
}

float CameraController::GetHorizontalCameraWidth() const {
    return HalfHeightAt(Position().z) * aspectRatio;
}

float CameraController::GetRightCameraLimitX() const {
    return Position().x + GetHorizontalCameraWidth();
}

// Depth is limited first, because the room left for x and y depends on how much the view shows at
// the final depth. With a level from x 0 to 100 and a half width of 20, x is held between 20 and
// 80, so a wish for 95 becomes 80. Without both corners only the depth is limited.
Vector3 CameraController::GetSafeCameraPosition(Vector3 desired) const {
    Vector3 p = desired;
    if (p.z > closestZposition) {
        p.z = closestZposition;
    } else if (p.z < farthestZposition) {
        p.z = farthestZposition;
    }
    if (!lowerLeftCornerLimit || !upperRightCornerLimit)
        return p;
    Vector3 ll = lowerLeftCornerLimit->position();
    Vector3 ur = upperRightCornerLimit->position();
    float h = HalfHeightAt(p.z);
    float w = h * aspectRatio;
    // Right and top first, then left and bottom: when the view is wider (or
    // taller) than the level the left (bottom) edge wins for every x (y), so a
    // clamped position clamps to itself.
    p.x = std::max(std::min(p.x, ur.x - w), ll.x + w);
    p.y = std::max(std::min(p.y, ur.y - h), ll.y + h);
    return p;
}

void CameraController::setCameraPosition(Vector3 position) {
    Place(GetSafeCameraPosition(position));
}

// Finds the camera position that shows the given point at chosen fractions of the view. With a
// horizontal ratio of 0.3 and a half width of 10, the camera stands 4 to the right of the point,
// which then appears 4 left of the centre, at 6 of 20. The result is not clamped; callers do that
// where they need it.
Vector3 CameraController::GetBestCameraPositionForPosition(Vector3 position, float cameraZ) const {
    Vector2 p = position;
    float verticalRatio = walkingZones ? walkingZones->VerticalCameraPositionRatio(p)
                                       : WalkingZone::DEFAULT_VERTICAL_CAMERA_RATIO;
    bool playsLeft = turnLeftCollider && turnLeftCollider->ShouldTurnLeft(p);
    float horizontalRatio = playsLeft ? HORIZONTAL_RATIO_LEFT_PLAY : HORIZONTAL_RATIO_RIGHT_PLAY;
    float h = HalfHeightAt(cameraZ);
    float w = h * aspectRatio;
    return {p.x - (2.0f * horizontalRatio - 1.0f) * w, p.y - (2.0f * verticalRatio - 1.0f) * h, cameraZ};
}

Vector3 CameraController::GetBestCameraPosition() const {
    if (!ball)
        return Position();
    return GetBestCameraPositionForPosition(BallPosition(), Position().z);
}

Vector3 CameraController::GetBestCameraPositionNextBallPos(Vector3 ballPos) const {
    return GetBestCameraPositionForPosition(ballPos, Position().z);
}

// The height at which the lower edge of the view just touches the menu marker, or the level's
// upper corner when there is no marker. The marker may lie off the plane z = 0, so its z is added
// to the distance.
float CameraController::GetCameraMenuUpYPosition() const {
    float depth = std::fabs(Position().z);
    if (topBottomMenuPosition) {
        Vector3 m = topBottomMenuPosition->position();
        return m.y + tanHalfFOV * (depth + m.z);
    }
    if (!upperRightCornerLimit)
        return Position().y;
    return upperRightCornerLimit->position().y + tanHalfFOV * depth;
}

bool CameraController::IsPlayerAndBallVisible() const {
    if (!camera_ || !ball)
        return false;
    Vector3 s = camera_->WorldToScreenPoint(BallPosition());
    float W = ScreenW(), H = ScreenH();
    // These are the outer borders at which FollowBall corrects in full, so a ball in the eased
    // band between them still counts as visible.
    return s.x > leftBorderRatio * W && s.x < rightBorderRatio * W && s.y > bottomBorderRatio * H &&
           s.y < topBorderRatio * H;
}

Vector3 CameraController::PositionFromScreenDelta(Vector2 delta) const {
    Vector3 p = Position();
    float h = HalfHeightAt(p.z);
    float w = h * aspectRatio;
    // The screen width spans 2w in the world, so 100 pixels of 1000 at a half width of 10 are 2
    // units. The shift is subtracted, so the level moves along with the finger.
    return {p.x - delta.x * 2.0f * w / ScreenW(), p.y - delta.y * 2.0f * h / ScreenH(), p.z};
}

// ---------------------------------------------------------------- following

void CameraController::OnBallShot() {
    shouldResetGoneUp = false;
    firstZoneActive = false;
    // Raises the lower edge of the quiet zone for this flight, and FollowBall takes it back later.
    // The check keeps another shot from raising it again while it is still above
    // firstBottomRatioContant.
    if (firstBottomRatio <= firstBottomRatioContant)
        firstBottomRatio += jumpFixHeight;
    currentState = State::LOCKED;
}

void CameraController::FixedUpdate() {
    if (currentState != State::LOCKED || !CanFrameBall())
        return;
    FollowBall();
}

// Works out how many pixels the ball should shift on the screen, then moves the camera by the
// matching world distance. Outside the outer borders the shift brings the ball exactly to the
// border; between the inner and outer lines it grows gradually; in the middle it is zero.
void CameraController::FollowBall() {
    Vector3 ballPos = BallPosition();
    Vector3 s = camera_->WorldToScreenPoint(ballPos);
    float W = ScreenW(), H = ScreenH();
    float B = firstBottomRatio;

    float hardX = 0.0f, softX = 0.0f;
    if (s.x > rightBorderRatio * W) {
        hardX = softX = rightBorderRatio * W - s.x;
    } else if (s.x < leftBorderRatio * W) {
        hardX = softX = leftBorderRatio * W - s.x;
    } else if (s.x > firstRightRatio * W) {
        float d = s.x / W - firstRightRatio;
        // The square makes the pull start gently. With an inner line at 0.6, a border at 0.8 and W
        // = 1000, a ball at 700 gives 0.01 * 1000 / -0.2 = -50 pixels. The negative divisor
        // supplies the direction, since the square has lost the sign.
        softX = d * d * W / (firstRightRatio - rightBorderRatio);
    } else if (s.x < firstLeftRatio * W) {
        float d = firstLeftRatio - s.x / W;
        softX = d * d * W / (firstLeftRatio - leftBorderRatio);
    }

    float hardY = 0.0f, softY = 0.0f;
    if (s.y > topBorderRatio * H) {
        hardY = softY = topBorderRatio * H - s.y;
    } else if (s.y < bottomBorderRatio * H) {
        hardY = softY = bottomBorderRatio * H - s.y;
    } else if (s.y > firstTopRatio * H) {
        float d = firstTopRatio - s.y / H;
        softY = d * d * H / (firstTopRatio - topBorderRatio);
    } else if (s.y < B * H) {
        float d = B - s.y / H;
        // Uses the ratio as raised by the shot, so the width of this lower band changes with it.
        softY = d * d * H / (B - bottomBorderRatio);
    }

    // After a shot only the outer borders act, until the ball has once been in the quiet middle;
    // otherwise a ball struck from within an eased band would be pulled at once. The flag then
    // holds until the next shot.
    if (softX == 0.0f && softY == 0.0f)
        firstZoneActive = true;
    float dx = firstZoneActive ? softX : hardX;
    float dy = firstZoneActive ? softY : hardY;

    // The raised edge is lowered only after the ball has been low enough to need an upward shift
    // on the screen, and then in a step where no vertical correction is due, so the change does
    // not interrupt one.
    if (dy == 0.0f && shouldResetGoneUp && firstBottomRatio > firstBottomRatioContant) {
        firstBottomRatio -= jumpFixHeight;
    } else if (dy > 0.0f) {
        shouldResetGoneUp = true;
    }

    Vector3 cam = Position();
    Vector3 target = cam;
    if (dx != 0.0f || dy != 0.0f) {
        // Takes the world point now under the wanted pixel, at the ball's own depth. If that point
        // is at x = 10 and the ball at 12, moving the camera by 2 puts the ball on the pixel.
        Vector3 under = camera_->ScreenToWorldPoint({s.x + dx, s.y + dy, s.z});
        target = {cam.x + ballPos.x - under.x, cam.y + ballPos.y - under.y, cam.z};
    }
    setCameraPosition(target);
}

// ---------------------------------------------------------------- hole start and the sky

void CameraController::InitializeStartingPositions(Vector3 holePosition) {
    if (!HasLevel())
        return;
    Vector3 cam = Position();
    // Puts the hole itself in the centre as far as the limits allow. The camera then waits in the
    // sky above this spot, and the first switch down ends here.
    bottomPosition = GetSafeCameraPosition({holePosition.x, holePosition.y, cam.z});
    Place({bottomPosition.x, GetCameraMenuUpYPosition(), cam.z});
}

void CameraController::InitializeStartingPositionsAlreadyFinished(Vector3) {
    if (!CanFrameBall())
        return;
    Vector3 cam = Position();
    // Uses the ball's framing in place of the centred hole.
    bottomPosition = GetSafeCameraPosition(GetBestCameraPosition());
    Place({bottomPosition.x, GetCameraMenuUpYPosition(), cam.z});
}

void CameraController::InitializeStartingPositionEnd(Vector3 position, float cameraZ) {
    if (!HasLevel())
        return;
    Vector3 cam = Position();
    // Kept unclamped and with the given depth, while the camera stays at its present depth; the
    // descent then changes height and depth together.
    bottomPosition = GetBestCameraPositionForPosition(position, cameraZ);
    Place({bottomPosition.x, GetCameraMenuUpYPosition(), cam.z});
}

void CameraController::MenuSwitchCamera(Progress menuCameraOffset, Callback finished) {
    if (!menuCameraOffset || !finished)
        Log::E("MenuSwitchCamera needs both callbacks");
    // Leaves LOCKED before the travel starts, so FixedUpdate does not pull the view back to the
    // ball on the way.
    currentState = State::FREE;
    StartCoroutine(MenuCameraSwitchEnumerator(std::move(menuCameraOffset), std::move(finished)));
}

platform::Routine CameraController::MenuCameraSwitchEnumerator(Progress menuCameraOffset, Callback finished) {
    // The routine can resume after the camera has been destroyed, so this reference is tested
    // after each wait before any member is used.
    platform::Ref<CameraController> self(this);
    if (!HasLevel()) {
        // Nothing to glide between: report the switch as done so the hole goes on.
        if (menuCameraOffset)
            menuCameraOffset(1.0f);
        Call(finished);
        co_return;
    }
    const Vector3 start = Position();
    Vector3 target;
    float top = 0.0f;
    float startVolume = 0.0f;
    float volumeChange = 0.0f;
    // The height alone decides the direction: below the level's upper edge the camera goes up and
    // remembers where it was, otherwise it comes down to the remembered place.
    if (start.y < upperRightCornerLimit->position().y) {
        float skyY = GetCameraMenuUpYPosition();
        target = {start.x, skyY, start.z};
        bottomPosition = start;
        top = skyY;
        startVolume = atmospericVolume;
        volumeChange = -atmospericVolume;
    } else {
        target = bottomPosition;
        top = start.y;
        volumeChange = atmospericVolume;
    }
    const Vector3 delta = target - start;
    // The time follows from the distance, so the average speed is the same for long and short
    // ways. A speed of zero or less skips the loop and jumps to the target.
    const float duration =
        verticalCameraSpeed > 0.0f ? Vector3::Distance(target, start) / verticalCameraSpeed : 0.0f;
    const float startTime = platform::Time::time();
    const platform::AnimationCurve& curve = Commons::CommonConstants::SMOOTH_ANIMATION_CURVE;
    if (duration > 0.0f) {
        for (float t = 0.0f; t <= 1.0f; t = Elapsed(startTime, duration)) {
            float eased = curve.Evaluate(t);
            Place(start + delta * eased);
            Vector3 now = Position();
            // Reports how many view heights the camera is below the sky position: with top at 50,
            // the camera at 30 and a half height of 10, it is 20 / 20 = 1. In the sky it is 0.
            if (menuCameraOffset)
                menuCameraOffset((top - now.y) / (2.0f * HalfHeightAt(now.z)));
            if (atmospericAudioSource)
                atmospericAudioSource->SetVolume(startVolume + volumeChange * eased);
            co_await platform::WaitForNextFrame{};
            if (!self)
                co_return;
        }
    }
    // The loop ends once t has passed 1, without placing that step, so the exact end position and
    // volume are set here.
    Place(target);
    if (atmospericAudioSource)
        atmospericAudioSource->SetVolume(startVolume + volumeChange);
    Call(finished);
}

void CameraController::PanCamOnScene(Callback panEndCallback) {
    if (!CanFrameBall()) {
        Call(panEndCallback);
        return;
    }
    StartCoroutine(PanRoutine(std::move(panEndCallback)));
}

platform::Routine CameraController::PanRoutine(Callback panEndCallback) {
    co_await platform::WaitForSeconds(PAN_DELAY);
    // The ball was present when the pan was requested but may have gone during the delay; the
    // callback still runs so that the caller can go on.
    if (!ball) {
        Call(panEndCallback);
        co_return;
    }
    Vector3 best = GetBestCameraPosition();
    float moveTime = Vector2::Distance(best, Position()) / PAN_SPEED;
    co_await moveCameraSmooth(best, moveTime, std::move(panEndCallback));
}

// ---------------------------------------------------------------- framing the ball

bool CameraController::GlideToBall(float moveTime, Callback finished, platform::Coroutine* started) {
    // On false no glide has started and finished has not been called, so each caller has to deal
    // with that case itself.
    if (!CanFrameBall())
        return false;
    platform::Coroutine c =
        StartCoroutine(moveCameraSmooth(GetBestCameraPosition(), moveTime, std::move(finished)));
    if (started)
        *started = c;
    return true;
}

void CameraController::ShowBallForShot(Callback playerVisible) {
    if (!CanFrameBall() || IsPlayerAndBallVisible()) {
        Call(playerVisible);
        return;
    }
    // RETURNING keeps both FollowBall and StopCancelable from acting, so a touch does not break
    // off this glide and playerVisible is still called on arrival.
    currentState = State::RETURNING;
    ReturnToGoodLocation(std::move(playerVisible));
}

void CameraController::ReturnToGoodLocation(Callback finished) {
    auto done = [this, finished] {
        currentState = State::FREE;
        Call(finished);
    };
    if (!GlideToBall(RETURN_TIME, done))
        done();
}

void CameraController::ReturnToBestPosition(Callback callback) {
    auto arrived = [this, callback] {
        // The slower glide is ended before the caller's callback, so the callback already finds
        // the camera free and nothing else pulling at it.
        EndSettleGlide();
        Call(callback);
    };
    if (!GlideToBall(RETURN_TIME, arrived))
        Call(callback);
}

// A stroke's settle glide started beside a return glide heads for the same
// framing, only more slowly: once the return has arrived it has nothing left
// to do, and left running it would pull the view back off the ball it has
// just framed (the later routine of a frame wins).
void CameraController::EndSettleGlide() {
    if (!settle_ || !IsCoroutineRunning(settle_)) {
        settle_ = {};
        return;
    }
    StopCoroutine(settle_);
    if (cancelable_ == settle_)
        cancelable_ = {};
    settle_ = {};
    // A stopped routine does not reach its finishing callback, which would have set FREE, so it is
    // done here. Another state set in the meantime is left alone.
    if (currentState == State::CANCELABLE)
        currentState = State::FREE;
}

void CameraController::StopFolowing() {
    // Set before the glide starts, so that a glide ending within the start call can set FREE
    // without being overwritten afterwards.
    currentState = State::CANCELABLE;
    platform::Coroutine glide;
    if (!GlideToBall(
            STOP_FOLLOW_TIME, [this] { currentState = State::FREE; }, &glide)) {
        currentState = State::FREE;
        return;
    }
    RecordCancelable(glide);
    settle_ = glide;
}

void CameraController::ResetCameraState() {
    currentState = State::FREE;
    // Callbacks waiting for the end of these routines are not called. The handles are dropped
    // next, so no later call tries to stop a finished move.
    StopAllCoroutines();
    cancelable_ = {};
    settle_ = {};
    if (CanFrameBall())
        setCameraPosition(GetBestCameraPosition());
}

void CameraController::SetCameraToInitialPositionDebug() {
    if (CanFrameBall())
        setCameraPosition(GetBestCameraPosition());
}

// ---------------------------------------------------------------- gestures

void CameraController::RecordCancelable(platform::Coroutine routine) {
    // A move left running without its record could no longer be stopped by a
    // touch and would fight the new one.
    if (cancelable_ && cancelable_ != routine && IsCoroutineRunning(cancelable_))
        StopCoroutine(cancelable_);
    cancelable_ = routine;
}

// Returns true only if a running move was really stopped. In the CANCELABLE state the camera
// becomes FREE either way; in other states nothing changes.
bool CameraController::StopCancelable() {
    if (currentState != State::CANCELABLE)
        return false;
    bool stopped = false;
    if (cancelable_ && IsCoroutineRunning(cancelable_)) {
        StopCoroutine(cancelable_);
        stopped = true;
    }
    cancelable_ = {};
    currentState = State::FREE;
    return stopped;
}

bool CameraController::CancelAnyFreeMovement() {
    return StopCancelable();
}

void CameraController::HandleSingleFingerInput(Vector2 mouseDelta) {
    StopCancelable();
    if (!HasLevel())
        return;
    setCameraPosition(PositionFromScreenDelta(mouseDelta));
}

void CameraController::HandleSwipe(Vector2 swipeDelta, float deltaTime) {
    // A gesture without duration has no speed to keep.
    if (!HasLevel() || !(deltaTime > 0.0f))
        return;
    // Turns the drag into world units per second: a swipe worth 2 units within 0.1 seconds gives a
    // speed of 20.
    Vector3 velocity = (PositionFromScreenDelta(swipeDelta) - Position()) / deltaTime;
    velocity.z = 0.0f;
    currentState = State::CANCELABLE;
    RecordCancelable(StartCoroutine(SwipeCameraWithSpeed(velocity, FLING_TIME)));
}

void CameraController::HandleCameraInput(Vector2 deltaPosition, float deltaMagnitude) {
    StopCancelable();
    if (!HasLevel())
        return;
    Vector3 p = PositionFromScreenDelta(deltaPosition);
    // Pan and depth are changed together and clamped once, so x and y are fitted to the view size
    // at the new depth.
    p.z += PINCH_DEPTH_PER_PIXEL * deltaMagnitude;
    setCameraPosition(p);
}

void CameraController::CameraInputFinished(float deltaMagnitude, float deltaTime) {
    if (!HasLevel() || !(deltaTime > 0.0f))
        return;
    // This is the depth speed, pixels times depth per pixel divided by time: 40 pixels in 0.1
    // seconds at 0.05 per pixel would give 20 units per second.
    float k = deltaMagnitude / (deltaTime * (1.0f / PINCH_DEPTH_PER_PIXEL));
    // Slow pinches end without a fling. Written as a negated test, it also returns when k is not a
    // number.
    if (!(k > ZOOM_FLING_THRESHOLD || k < -ZOOM_FLING_THRESHOLD))
        return;
    currentState = State::CANCELABLE;
    RecordCancelable(StartCoroutine(SwipeCameraWithSpeedZoom({0.0f, 0.0f, k}, FLING_TIME)));
}

void CameraController::HandleScrollZoom(float wheelDelta) {
    // An idle wheel leaves before StopCancelable, so it does not break off a running fling.
    if (wheelDelta == 0.0f)
        return;
    StopCancelable();
    if (!HasLevel())
        return;
    Vector3 p = Position();
    p.z += WHEEL_DEPTH_PER_NOTCH * wheelDelta;
    setCameraPosition(p);
}

platform::Routine CameraController::SwipeCameraWithSpeed(Vector3 cameraVelocity, float moveTime) {
    return Fling(cameraVelocity, moveTime, false);
}

platform::Routine CameraController::SwipeCameraWithSpeedZoom(Vector3 cameraVelocity, float moveTime) {
    return Fling(cameraVelocity, moveTime, true);
}

platform::Routine CameraController::Fling(Vector3 cameraVelocity, float moveTime, bool alongDepth) {
    const float startTime = platform::Time::time();
    const float startSpeed = cameraVelocity.magnitude();
    Vector3 v = cameraVelocity;
    if (moveTime > 0.0f) {
        for (float t = 0.0f; t <= 1.0f; t = Elapsed(startTime, moveTime)) {
            // The curve lowers the allowed speed over time: from 20 units per second, a curve
            // value of 0.75 leaves 5. The speed is only ever cut, so it does not rise again if the
            // curve dips.
            float limit = startSpeed * (1.0f - smoothCameraMoveCurve.Evaluate(t));
            if (v.magnitude() > limit)
                v = v.normalized() * limit;
            float dt = platform::Time::deltaTime();
            Vector3 step = alongDepth ? Vector3{0.0f, 0.0f, v.z * dt} : Vector3{v.x * dt, v.y * dt, 0.0f};
            setCameraPosition(Position() + step);
            co_await platform::WaitForEndOfFrame{};
        }
    }
    // Reached only when the fling runs to its end; a fling that is stopped leaves the state to
    // whoever stopped it.
    currentState = State::FREE;
}

// ---------------------------------------------------------------- scripted views

void CameraController::GoToCinematicView(Vector3 position, float cameraZ, float transitionTime,
                                         Callback atPosition) {
    CinematicGlide([this, position, cameraZ] { return GetBestCameraPositionForPosition(position, cameraZ); },
                   transitionTime, std::move(atPosition));
}

void CameraController::GoToCenterCinematicView(Vector3 position, float cameraZ, float transitionTime,
                                               Callback atPosition) {
    // The point goes to the middle of the view, without the ratios for play direction and walking
    // zone.
    CinematicGlide(
        [position, cameraZ] {
            return Vector3{position.x, position.y, cameraZ};
        },
        transitionTime, std::move(atPosition));
}

// A scripted view: the state is FREE right after the glide has started;
// without a level the view counts as reached at once.
void CameraController::CinematicGlide(const std::function<Vector3()>& target, float transitionTime,
                                      Callback atPosition) {
    if (!HasLevel()) {
        currentState = State::FREE;
        Call(atPosition);
        return;
    }
    // The target is computed only now, once the level is known to exist. The glide is not recorded
    // as cancelable, so a touch does not stop it.
    StartCoroutine(moveCameraSmooth(target(), transitionTime, std::move(atPosition)));
    currentState = State::FREE;
}

void CameraController::CinematicShowAt(Vector3 position, float cameraZ) {
    if (!HasLevel())
        return;
    setCameraPosition(GetBestCameraPositionForPosition(position, cameraZ));
}

platform::Routine CameraController::moveCameraSmooth(Vector3 newPosition, float moveTime, Callback finished,
                                                     float delay) {
    platform::Ref<CameraController> self(this);
    // The target is clamped once, so the steps on the way can be placed directly.
    const Vector3 target = GetSafeCameraPosition(newPosition);
    if (delay != 0.0f) {
        co_await platform::WaitForSeconds(delay);
        if (!self)
            co_return;
    }
    const float startTime = platform::Time::time();
    // Read after the delay, because the camera may have moved while waiting and would otherwise
    // jump back.
    const Vector3 start = Position();
    const Vector3 delta = target - start;
    // A zero move time has no progress to ease through: straight to the target.
    if (moveTime > 0.0f) {
        for (float t = 0.0f; t <= 1.0f; t = Elapsed(startTime, moveTime)) {
            Place(start + delta * smoothCameraMoveCurve.Evaluate(t));
            co_await platform::WaitForNextFrame{};
            if (!self)
                co_return;
        }
    }
    // Sets the exact target, which the last eased step may have missed, before the callback runs.
    Place(target);
    Call(finished);
}
