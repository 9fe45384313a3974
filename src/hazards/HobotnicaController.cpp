/*
 * Runs a creature that alternates between a low and a raised posture on a countdown and eats a
 * ball that enters its trigger while raised. Update drives the countdown, coroutines move the
 * sucker, and the callback at the end of a posture move sets the next state. A catch goes from
 * OnTriggerEnter2D to the hole through the base class and comes back as ExecuteHazard, which
 * starts EatBall; that routine ends with HazardFinished. One sucker move runs at a time, since a
 * new one first stops the one before.
 */
#include "hazards/HobotnicaController.h"

#include "hazards/HazardSound.h"
#include "hole/common/Tags.h"
#include "hole/common/TheBall.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(HobotnicaController);

using platform::Vector3;

namespace {
// Seconds from Start to the first rise; later changes of posture are kPostureTime apart.
constexpr float kFirstRest = 2.0f;
constexpr float kPostureTime = 5.0f;
constexpr float kPostureMove = 0.8f;
constexpr float kDipTime = 0.2f;
constexpr float kSuckTime = 0.3f;
}  // namespace

void HobotnicaController::Fields(platform::FieldVisitor& f) {
    f.Field("headControl3", headControl3);
    f.Field("headControl", headControl);
    f.Field("mouthPosition", mouthPosition);
    f.Field("restingPosition", restingPosition);
    f.Field("huntingPosition", huntingPosition);
    f.Field("eatingPosition", eatingPosition);
}

void HobotnicaController::Start() {
    ball = platform::FindObjectOfType<TheBall>();
    audioSource = HazardSound::AddSource(gameObject());
    currentState = State::Resting;
    timeToSwitch = kFirstRest;
}

void HobotnicaController::Update() {
    // The countdown goes on while eating, when SwitchPosture merely rearms it, so the rest after a
    // meal lasts as long as the current count has left, not a full period.
    timeToSwitch -= platform::Time::deltaTime();
    if (timeToSwitch < 0.0f)
        SwitchPosture();
    if (folowBall && ball && headControl)
        headControl->SetPosition(ball->transform()->position());
}

void HobotnicaController::SwitchPosture() {
    // Rearmed as the move starts, so the 0.8 s move is part of the 5 s. The state changes when the
    // move ends: a rising sucker still counts as Resting and ignores the ball, a sinking one still
    // counts as Hunting and can catch it.
    timeToSwitch = kPostureTime;
    if (currentState == State::Resting) {
        StartSuckerMove(huntingPosition, kPostureMove, [this] { currentState = State::Hunting; });
        return;
    }
    if (currentState == State::Hunting)
        StartSuckerMove(restingPosition, kPostureMove, [this] { currentState = State::Resting; });
}

void HobotnicaController::StartSuckerMove(const platform::Ref<platform::Transform>& to, float moveTime,
                                          std::function<void()> done) {
    StopSucker();
    // With a reference missing, the running move has been stopped but no new one starts, and
    // `done` is not called.
    if (!to || !headControl3)
        return;
    suckerRoutine_ = StartCoroutine(MoveSucker(to->position(), moveTime, std::move(done)));
}

void HobotnicaController::StopSucker() {
    if (suckerRoutine_)
        StopCoroutine(suckerRoutine_);
    suckerRoutine_ = {};
}

platform::Routine HobotnicaController::MoveSucker(Vector3 newPosition, float moveTime,
                                                  std::function<void()> callback) {
    if (!headControl3)
        co_return;
    const Vector3 start = headControl3->position();
    const float startTime = platform::Time::time();
    for (;;) {
        // Progress comes from the time elapsed, not from summed steps, so the frame rate does not
        // change the duration: 0.2 s into a 0.8 s move gives t = 0.25. A duration of zero or less
        // goes straight to the target.
        const float t = moveTime > 0.0f ? (platform::Time::time() - startTime) / moveTime : 1.0f;
        if (t >= 1.0f || !headControl3)
            break;
        headControl3->SetPosition(Vector3::Lerp(start, newPosition, t));
        co_await platform::WaitForNextFrame{};
    }
    if (headControl3)
        headControl3->SetPosition(newPosition);
    co_await platform::WaitForNextFrame{};
    if (callback)
        callback();
}

void HobotnicaController::OnTriggerEnter2D(platform::Collider2D& other) {
    if (currentState != State::Hunting)
        return;
    InstantHazard::OnTriggerEnter2D(other);
}

void HobotnicaController::ExecuteHazard() {
    folowBall = true;
    // Stopping the posture move also drops its pending callback, which would otherwise overwrite
    // Eating with Hunting or Resting in the middle of the meal.
    StopSucker();
    currentState = State::Eating;
    if (eatRoutine_)
        StopCoroutine(eatRoutine_);
    eatRoutine_ = StartCoroutine(EatBall());
}

// Its own routine with its own clock: the sucker moves it starts may be
// stopped by anyone without leaving the ball hidden in the mouth.
platform::Routine HobotnicaController::EatBall() {
    // The moves in this routine carry no callback, because the state stays Eating until the
    // routine itself ends it.
    StartSuckerMove(eatingPosition, kDipTime, nullptr);
    co_await platform::WaitForSeconds(kDipTime);
    HazardSound::PlayOnce(audioSource.get(), SoundType::OctopusEatsBall);
    const Vector3 mouth = mouthPosition ? mouthPosition->position() : transform()->position();
    if (ball) {
        const Vector3 from = ball->transform()->position();
        const float startTime = platform::Time::time();
        // The ball is checked again after each wait. The loop leaves at t = 1 without placing the
        // ball there, so it is set exactly on the mouth below.
        for (float t = 0.0f; t < 1.0f && ball; t = (platform::Time::time() - startTime) / kSuckTime) {
            ball->transform()->SetPosition(Vector3::Lerp(from, mouth, t));
            co_await platform::WaitForNextFrame{};
        }
    }
    // The head keeps the last place it was given; were it still following, it would trail the ball
    // to wherever the hole puts it next.
    folowBall = false;
    if (ball) {
        ball->transform()->SetPosition(mouth);
        ball->StopMoving();
        ball->HideBall();
    }
    StartSuckerMove(restingPosition, kPostureMove, nullptr);
    co_await platform::WaitForSeconds(kPostureMove);
    // The sucker's move times the same 0.8 s on its own, and the extra frame leaves room for its
    // last step.
    co_await platform::WaitForNextFrame{};
    eatRoutine_ = {};
    // The state is still Eating during this call, so a trigger entry raised from the hole's
    // callback is ignored. The ball is shown afterwards, which keeps a move made by that callback
    // out of sight.
    HazardFinished();
    currentState = State::Resting;
    if (ball)
        ball->ShowBall();
}

void HobotnicaController::Report(nlohmann::json& state) const {
    const Vector3 at = headControl3 ? headControl3->position() : transform()->position();
    state["creatures"][gameObject()->name] = {{"state", platform::EnumName(currentState)},
                                              {"position", {at.x, at.y}},
                                              {"active", gameObject()->activeInHierarchy()}};
}
