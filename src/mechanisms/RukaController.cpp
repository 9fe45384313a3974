/*
 * Sends the golfer to a ball lying on the hand's floor and sways the hand once he has landed.
 * ExecuteControl starts the trip with a callback that starts Sway, which hangs ball, golfer and
 * cup on the hand, turns it in three Rotate legs and puts the parents back before ending the
 * control. The trip counter and inSway let ResetState drop a landing still to come or undo a sway
 * under way.
 */
#include "mechanisms/RukaController.h"

#include "camera/CameraController.h"
#include "golfer/RurevController.h"
#include "hole/common/TheBall.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(RukaController);

using platform::Vector3;

void RukaController::Fields(platform::FieldVisitor& f) {
    f.Field("hand", hand);
    f.Field("flagAndHole", flagAndHole);
    f.Field("floorCollider", floorCollider);
}

void RukaController::Start() {
    ball = platform::FindObjectOfType<TheBall>();
    cameraController = platform::FindObjectOfType<CameraController>();
}

bool RukaController::IsControlObjectTriggered(platform::Collider2D* ballCollider) {
    if (!ballCollider || !floorCollider || !rurev || inSway)
        return false;
    // Kept for ExecuteControl and Sway, which do nothing until this test has found a ball.
    ballTransform = ballCollider->transform();
    const Vector3 b = ballTransform->position();
    const Vector3 g = rurev->transform()->position();
    return floorCollider->OverlapPoint({b.x, b.y}) && !floorCollider->OverlapPoint({g.x, g.y});
}

void RukaController::ExecuteControl() {
    if (!rurev || !ballTransform)
        return;
    const Vector3 at = ballTransform->position();
    if (cameraController)
        StartCoroutine(cameraController->moveCameraSmooth(cameraController->GetBestCameraPositionNextBallPos(at),
                                                          cameraMoveTime, nullptr, 0.0f));
    const int myTrip = ++*trip;
    // Shared by both copies of the callback below: whichever runs first starts the sway, and the
    // other finds it already true.
    auto landed = std::make_shared<bool>(false);
    platform::Ref<RukaController> self(this);
    // Held weakly, so the callback doesn't keep the counter alive; a failed lock means the
    // counter's owner has gone.
    std::weak_ptr<int> trips = trip;
    auto touchDown = [self, landed, trips, myTrip] {
        auto t = trips.lock();
        if (!self || !t || *t != myTrip || *landed)
            return;
        *landed = true;
        self->StartCoroutine(self->Sway());
    };
    // A golfer who walks onto the palm never lands: his arrival counts as the landing.
    rurev->MoveRurevTo(at, touchDown, touchDown, false);
}

platform::Routine RukaController::Sway() {
    if (!hand || !ballTransform || !rurev || !flagAndHole)
        co_return;
    inSway = true;
    rotateAngle = swayAngle;
    // The three parents must be read before the SetParent calls, or the hand itself would be saved
    // as the parent to return to.
    originalParentBall = ballTransform->parent();
    originalZuckoparent = rurev->transform()->parent();
    originalHoleParent = flagAndHole->parent();
    ballTransform->SetParent(hand.get(), true);
    rurev->transform()->SetParent(hand.get(), true);
    flagAndHole->SetParent(hand.get(), true);
    if (ballTransform->position().x > flagAndHole->position().x)
        rotateAngle = -swayAngle;
    // With the ball left of the cup, rotateAngle is 1.3 and back is -1.0; with the ball to the
    // right they are -1.3 and 1.6. The three legs take 1, 2 and 1 seconds.
    const float back = -(rotateAngle - 0.3f);
    co_await Rotate(0.0f, rotateAngle, animationTime);
    co_await Rotate(rotateAngle, back, 2.0f * animationTime);
    co_await Rotate(back, 0.0f, animationTime);
    // Done before ControlFinished, so whatever runs next finds ball, golfer and cup off the hand.
    RestoreParents();
    inSway = false;
    ControlFinished();
}

// Ends on the first frame past the time without setting the end angle again:
// the hand keeps the last angle it was given.
platform::Routine RukaController::Rotate(float from, float to, float time) {
    const float start = platform::Time::time();
    for (;;) {
        const float t = (platform::Time::time() - start) / time;
        if (t >= 1.0f)
            co_return;
        SetHandAngle(from + (to - from) * t);
        co_await platform::WaitForNextFrame{};
    }
}

void RukaController::SetHandAngle(float degrees) {
    if (!hand)
        return;
    // The angles are read first so that x and y keep their values and only z changes.
    Vector3 e = hand->localEulerAngles();
    e.z = degrees;
    hand->SetLocalEulerAngles(e);
}

float RukaController::handAngle() const {
    return hand ? hand->localEulerAngles().z : 0.0f;
}

void RukaController::RestoreParents() {
    if (rurev)
        rurev->transform()->SetParent(originalZuckoparent.get(), true);
    if (ballTransform)
        ballTransform->SetParent(originalParentBall.get(), true);
    if (flagAndHole)
        flagAndHole->SetParent(originalHoleParent.get(), true);
}

void RukaController::ResetState() {
    // A Rotate left running would turn the hand again on the next frame, after it has been
    // levelled here.
    StopAllCoroutines();
    // A landing callback from before the reset no longer matches the counter, so it starts no
    // sway.
    ++*trip;
    // The saved parents belong to the current sway; outside one they may be empty or out of date.
    if (inSway)
        RestoreParents();
    inSway = false;
    SetHandAngle(0.0f);
}

void RukaController::Report(nlohmann::json& state) const {
    state["hands"][gameObject()->name] = {{"angle", handAngle()}, {"swaying", inSway}};
}
