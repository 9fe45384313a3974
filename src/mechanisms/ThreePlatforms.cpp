/*
 * Runs a one-time ride: when the ball touches the trigger, the golfer is sent to it, both are
 * parented to the first platform, and the two platforms move to their target positions.
 * IsControlObjectTriggered latches the trigger, ExecuteControl sends the golfer and starts the
 * camera glide, and the golfer's callback leads through StartRide to Ride. The flags
 * platformTriggered, rideStarted and isRiding guard these stages, and ResetState clears all three.
 */
#include "mechanisms/ThreePlatforms.h"

#include "camera/CameraController.h"
#include "golfer/RurevController.h"
#include "hole/common/TheBall.h"
#include "mechanisms/PlatformMove.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(ThreePlatforms);

namespace {
constexpr float kCameraMoveTime = 5.0f;
constexpr float kCameraDelay = 0.2f;
}  // namespace

void ThreePlatforms::Fields(platform::FieldVisitor& f) {
    f.Field("FirstPlatform", FirstPlatform);
    f.Field("SecondPlatform", SecondPlatform);
    f.Field("FirstPlatformBotPos", FirstPlatformBotPos);
    f.Field("SecondPlatformTopPos", SecondPlatformTopPos);
    f.Field("triggerCollider", triggerCollider);
}

void ThreePlatforms::Start() {
    ball = platform::FindObjectOfType<TheBall>();
    cameraController = platform::FindObjectOfType<CameraController>();
    // ResetState returns the platforms to these positions, so they are read before a ride can move
    // anything.
    if (FirstPlatform)
        initialPositionFirst = FirstPlatform->position();
    if (SecondPlatform)
        initialPositionSecond = SecondPlatform->position();
}

bool ThreePlatforms::IsControlObjectTriggered(platform::Collider2D* ballCollider) {
    if (platformTriggered || !triggerCollider || !triggerCollider->IsTouching(ballCollider))
        return false;
    platformTriggered = true;
    return true;
}

void ThreePlatforms::ExecuteControl() {
    if (!rurev || !ball || !FirstPlatform || !FirstPlatformBotPos)
        return;
    rideStarted = false;
    platform::Ref<ThreePlatforms> self(this);
    auto start = [self] {
        if (self)
            self->StartRide();
    };
    // The landing starts the ride; a golfer who walked there starts it on arrival.
    rurev->MoveToBall(ball->transform()->position(), start, start, false);
    if (!cameraController)
        return;
    cameraController->SetStateCancelable();
    // The ball's place after the ride is its present one lowered by the platform's travel: from y
    // 3 down to y -1 the drop is 4, so a ball at y 3.5 ends at y -0.5. This lets the camera set
    // out before the ride begins.
    const float drop = FirstPlatform->position().y - FirstPlatformBotPos->position().y;
    const platform::Vector3 finalBall =
        ball->transform()->position() - platform::Vector3{0.0f, 1.0f, 0.0f} * drop;
    StartCoroutine(
        cameraController->moveCameraSmooth(cameraController->GetBestCameraPositionNextBallPos(finalBall),
                                           kCameraMoveTime, nullptr, kCameraDelay));
}

void ThreePlatforms::StartRide() {
    // Both callbacks may arrive, but only the first starts a ride. After a reset platformTriggered
    // is false, so a golfer arriving late starts nothing.
    if (rideStarted || !platformTriggered)
        return;
    rideStarted = true;
    StartCoroutine(Ride());
}

platform::Routine ThreePlatforms::Ride() {
    if (!ball || !rurev || !FirstPlatform || !SecondPlatform || !FirstPlatformBotPos || !SecondPlatformTopPos)
        co_return;
    isRiding = true;
    originalParentBall = ball->transform()->parent();
    originalParentRurev = rurev->transform()->parent();
    ball->transform()->SetParent(FirstPlatform.get(), true);
    rurev->transform()->SetParent(FirstPlatform.get(), true);
    // The first platform moves in a coroutine of its own while this one waits for the second. Both
    // take movePlatformTime, so one wait covers the two.
    StartCoroutine(PlatformMove::Run(FirstPlatform, FirstPlatformBotPos->position(), movePlatformTime));
    co_await PlatformMove::Run(SecondPlatform, SecondPlatformTopPos->position(), movePlatformTime);
    RestoreParents();
    ControlFinished();
}

void ThreePlatforms::RestoreParents() {
    // The saved parents are only current during a ride; without this check a reset before the
    // first ride would assign empty ones.
    if (!isRiding)
        return;
    isRiding = false;
    if (ball)
        ball->transform()->SetParent(originalParentBall.get(), true);
    if (rurev)
        rurev->transform()->SetParent(originalParentRurev.get(), true);
}

void ThreePlatforms::ResetState() {
    // Order matters: a move still running would overwrite the positions set below, and passengers
    // still parented to the platform would be carried along when it jumps back.
    StopAllCoroutines();
    RestoreParents();
    platformTriggered = false;
    rideStarted = false;
    if (FirstPlatform)
        FirstPlatform->SetPosition(initialPositionFirst);
    if (SecondPlatform)
        SecondPlatform->SetPosition(initialPositionSecond);
}

void ThreePlatforms::Report(nlohmann::json& state) const {
    state["platforms"][gameObject()->name] = {{"platformTriggered", platformTriggered}, {"riding", isRiding}};
}
