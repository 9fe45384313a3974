/*
 * Carries a ball from the pipe's mouth to its exit with two coroutines started together: one plays
 * the sounds, the other moves the hidden ball and ends the control. Transfer ends by itself after
 * transferTime, while the rolling sound loops until StopSound ends it. ResetState can cut both
 * short, and transferring_ tells it whether there is a transfer to undo.
 */
#include "mechanisms/PipeControlPair.h"

#include "audio/SoundManager.h"
#include "hole/common/TheBall.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(PipeControlPair);

using platform::Vector3;

void PipeControlPair::Fields(platform::FieldVisitor& f) {
    f.Field("exitPoint", exitPoint);
    f.Field("triggerCollider", triggerCollider);
    f.Field("exitVeclocity", exitVeclocity);
    f.Field("audioSource", audioSource);
}

void PipeControlPair::Start() {
    // An audio source set in the scene is kept; one is added only when the field is empty.
    if (!audioSource)
        audioSource = gameObject()->AddComponent<platform::AudioSource>();
}

bool PipeControlPair::IsControlObjectTriggered(platform::Collider2D* ballCollider, platform::Vector2) {
    return triggerCollider && ballCollider && triggerCollider->IsTouching(ballCollider);
}

void PipeControlPair::ExecuteControl(TheBall* taken) {
    if (!taken || !exitPoint)
        return;
    ball = taken;
    ball->HideBall();
    ball->EnableTrail(false);
    // Ends the sound routine of an earlier transfer first, so that it can't change the clip under
    // the new one.
    StopSound();
    soundCourtine = StartCoroutine(PipeSound());
    transferring_ = true;
    StartCoroutine(Transfer());
}

platform::Routine PipeControlPair::PipeSound() {
    if (!audioSource)
        co_return;
    std::shared_ptr<platform::AudioClip> enter = SoundManager::GetClip(SoundType::BallEntersPipe);
    audioSource->SetLoop(false);
    audioSource->SetClip(enter);
    audioSource->Play();
    // The rolling loop begins once the entering clip has had its length; without a clip the wait
    // is zero seconds.
    co_await platform::WaitForSeconds(enter ? enter->length() : 0.0f);
    audioSource->SetClip(SoundManager::GetClip(SoundType::BallRollsInPipe));
    audioSource->SetLoop(true);
    audioSource->Play();
}

platform::Routine PipeControlPair::Transfer() {
    const float start = platform::Time::time();
    const Vector3 from = ball ? ball->transform()->position() : Vector3{};
    // t is the share of transferTime gone by: 1.2 s after the start it is 0.5, and the ball is
    // halfway along the straight line. The loop ends without placing the ball on the exit;
    // ContinueMotionFrom gets that point below.
    for (float t = 0.0f; t < 1.0f; t = (platform::Time::time() - start) / transferTime) {
        if (ball && exitPoint)
            ball->transform()->SetPosition(Vector3::Lerp(from, exitPoint->position(), t));
        co_await platform::WaitForNextFrame{};
    }
    transferring_ = false;
    if (ball && exitPoint) {
        ball->EnableTrail(true);
        ball->ContinueMotionFrom(exitPoint->position());
        if (exitVeclocity.x != 0.0f || exitVeclocity.y != 0.0f)
            ball->SetVelocity(exitVeclocity);
        ball->ShowBall();
        ++transfers_;
    }
    // Control ends even if the ball or the exit has gone, but such a transfer isn't counted.
    ControlFinished();
    StopSound();
}

void PipeControlPair::StopSound() {
    StopCoroutine(soundCourtine);
    if (!audioSource)
        return;
    audioSource->SetLoop(false);
    audioSource->Stop();
}

void PipeControlPair::ResetState() {
    if (!transferring_)
        return;
    // Transfer is stopped before its end, so a dropped transfer doesn't call ControlFinished.
    StopAllCoroutines();
    StopSound();
    transferring_ = false;
    if (ball) {
        ball->ShowBall();
        ball->EnableTrail(true);
    }
}

void PipeControlPair::Report(nlohmann::json& state) const {
    state["pipes"][gameObject()->name] = {{"transferring", transferring_}, {"transfers", transfers_}};
}
