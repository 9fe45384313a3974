/*
 * Carries the ball, the golfer and the camera up in a cabin, then sends the empty cabin down
 * again. A ball on the floor of a waiting lift triggers it; ExecuteControl brings the golfer to
 * the ball and his arrival starts MoveLift. At the top, control is handed back and a hook is left
 * on the golfer that calls MoveDown. The state, shouldGoBack and that hook together decide when
 * the lift may move.
 */
#include "mechanisms/LiftController.h"

#include "audio/SoundManager.h"
#include "camera/CameraController.h"
#include "golfer/RurevController.h"
#include "hole/common/TheBall.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(LiftController);

using platform::Vector3;

void LiftController::Fields(platform::FieldVisitor& f) {
    f.Field("LiftMoveTime", LiftMoveTime);
    f.Field("firstPosition", firstPosition);
    f.Field("secondPosition", secondPosition);
    f.Field("cabine", cabine);
    f.Field("floorCollider", floorCollider);
}

void LiftController::Start() {
    ball = platform::FindObjectOfType<TheBall>();
    InitialState();
    camController = platform::FindObjectOfType<CameraController>();
    audioSource = gameObject()->AddComponent<platform::AudioSource>();
}

// Shared by Start and ResetState, so a reset lift and a new one begin alike.
void LiftController::InitialState() {
    if (cabine && firstPosition)
        cabine->SetPosition(firstPosition->position());
    currentState = State::BotPosition;
    shouldGoBack = false;
}

bool LiftController::BallOnFloor() const {
    if (!ball || !floorCollider)
        return false;
    const Vector3 p = ball->transform()->position();
    // Tests the ball's centre point against the floor area, not contact between colliders.
    return floorCollider->OverlapPoint({p.x, p.y});
}

bool LiftController::soundPlaying() const {
    return audioSource && audioSource->isPlaying();
}

bool LiftController::IsControlObjectTriggered(platform::Collider2D*) {
    // A lift that is moving or standing at the top is never triggered, so a second ride cannot
    // begin over the first.
    return currentState == State::BotPosition && BallOnFloor();
}

void LiftController::ExecuteControl() {
    if (!rurev || !ball || !secondPosition)
        return;
    platform::Ref<LiftController> self(this);
    rurev->MoveToBall(
        ball->transform()->position(),
        [self] {
            // The callback runs later, so the lift, the golfer and the target are checked again
            // before use.
            if (!self || !self->rurev || !self->secondPosition)
                return;
            self->rurev->SetStartTransportation();
            self->StartCoroutine(self->MoveLift(self->secondPosition->position(), self->LiftMoveTime, true));
        },
        nullptr, false);
}

// With full set, the passengers and the camera ride along and control is returned at the end;
// without it only the cabin moves.
platform::Routine LiftController::MoveLift(Vector3 target, float moveTime, bool full) {
    if (!cabine)
        co_return;
    currentState = State::Mooving;
    const float startTime = platform::Time::time();
    const Vector3 cabinStart = cabine->position();
    // Offsets are taken once, before the cabin moves. A ball at (1, 0.5) in a cabin at (0, 0) is
    // put at (1, 4.5) when the cabin reaches (0, 4), so rounding does not build up from frame to
    // frame.
    const Vector3 ballOffset = ball ? ball->transform()->position() - cabinStart : Vector3{};
    const Vector3 golferOffset = rurev ? rurev->transform()->position() - cabinStart : Vector3{};
    const Vector3 cameraStart = camController ? camController->transform()->position() : Vector3{};
    if (audioSource) {
        audioSource->SetClip(SoundManager::GetClip(SoundType::ElevatorNoise));
        audioSource->SetLoop(true);
        audioSource->Play();
    }
    while (platform::Time::time() - startTime < moveTime) {
        if (!cabine)
            co_return;
        // Each position is worked out from the start and the elapsed time, whatever the frame
        // rate: 1 second into a 4-second ride from y = 0 to y = 8 gives 0.25 and y = 2.
        cabine->SetPosition(
            Vector3::Lerp(cabinStart, target, (platform::Time::time() - startTime) / moveTime));
        if (full) {
            const Vector3 at = cabine->position();
            if (rurev)
                rurev->transform()->SetPosition(at + golferOffset);
            if (ball)
                ball->transform()->SetPosition(at + ballOffset);
            // The camera shifts by the distance the cabin has covered, which keeps the framing it
            // had at the start.
            if (camController)
                camController->transform()->SetPosition(cameraStart + (at - cabinStart));
        }
        co_await platform::WaitForNextFrame{};
    }
    if (full) {
        if (rurev)
            rurev->SeFinishTransportation();
        ControlFinished();
        platform::Ref<LiftController> self(this);
        // The cabin waits at the top until the golfer calls this hook; the reference is checked in
        // case the lift has gone by then.
        if (rurev)
            rurev->finishedMovingExtra = [self] {
                if (self)
                    self->MoveDown();
            };
        currentState = State::TopPosition;
    } else {
        currentState = State::BotPosition;
    }
    if (audioSource)
        audioSource->Stop();
    // Only a full ride arms the return, so the empty trip down does not ask for another.
    shouldGoBack = full;
}

void LiftController::MoveDown() {
    // While the ball is still on the floor the hook stays in place, so a later call can try again
    // and the cabin does not leave from under the ball.
    if (!shouldGoBack || BallOnFloor() || !firstPosition)
        return;
    StartCoroutine(MoveLift(firstPosition->position(), LiftMoveTime, false));
    shouldGoBack = false;
    if (rurev)
        rurev->finishedMovingExtra = nullptr;
}

void LiftController::ResetState() {
    // Stopped first, or a running ride would pull the cabin away from the place InitialState gives
    // it.
    StopAllCoroutines();
    // A stopped ride does not reach its own Stop call, so the looping noise is ended here.
    if (audioSource)
        audioSource->Stop();
    InitialState();
}

void LiftController::Report(nlohmann::json& state) const {
    const Vector3 at = cabine ? cabine->position() : Vector3{};
    state["lifts"][gameObject()->name] = {{"state", platform::EnumName(currentState)},
                                          {"cabin", {at.x, at.y}},
                                          {"soundPlaying", soundPlaying()}};
}
