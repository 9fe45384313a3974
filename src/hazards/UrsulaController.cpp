/*
 * Snaps at a ball struck from just left of the creature. BallShot starts the eating clip, and
 * LateUpdate reads that clip's time to step through START_EAT, OPENING, OPEN and CLOSING, resizing
 * the mouth trigger and changing the playback speed on the way. A ball entering the live trigger
 * leads through the base class and the hole to ExecuteHazard, which shuts the mouth and lets
 * DragBall pull the ball in. The clip's Complete event ends the cycle in EatingFinished.
 * `eatingEntry` is held from the shot until then, and its absence means that nothing is being
 * eaten.
 */
#include "hazards/UrsulaController.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "hole/common/TheBall.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"

CF_REGISTER_COMPONENT(UrsulaController);

using platform::Vector2;
using platform::Vector3;

namespace {
// Animation times of the eating clip (seconds of the clip, not of the game).
constexpr float kJawStarts = 0.3f;
constexpr float kJawOpen = 0.8f;
// Latest clip time at which the open mouth shuts by itself, and also the time at which Resize
// reaches the end of its curve.
constexpr float kMustClose = 0.95f;
constexpr float kSwallowed = 1.0f;
constexpr float kChewing = 1.05f;
constexpr float kDivisorFloor = 1e-5f;
}  // namespace

void UrsulaController::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("idleAnimationName", idleAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("eatingAnimationName", eatingAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("offsetAnimationCurve", offsetAnimationCurve);
    f.Field("eatenTriggerCollider", eatenTriggerCollider);
    f.Field("endOffset", endOffset, platform::FieldRange::Coordinate());
    f.Field("endSize", endSize, platform::FieldRange::Size());
    f.Field("eatPosition", eatPosition);
}

void UrsulaController::Start() {
    if (skeletonAnimation)
        skeletonAnimation->state().SetAnimation(0, idleAnimationName, true);
    ball = platform::FindObjectOfType<TheBall>();
    if (ball)
        ball->onShotCallback.Add(this, &UrsulaController::BallShot);
    if (eatenTriggerCollider) {
        eatenTriggerCollider->SetEnabled(false);
        // Kept as the start of the resize, because Resize overwrites these values on the collider
        // itself.
        initialSize = eatenTriggerCollider->size();
        initialOffset = eatenTriggerCollider->offset();
    }
    state = UrsulaState::IDLE;
}

void UrsulaController::OnDestroy() {
    // The ball holds a callback into this object, so it must be removed before the object goes, or
    // a later shot would call a destroyed component.
    if (ball)
        ball->onShotCallback.RemoveOwner(this);
}

void UrsulaController::BallShot() {
    if (!ball || !skeletonAnimation)
        return;
    const float x = transform()->position().x;
    const float bx = ball->transform()->position().x;
    // The ball must lie strictly to the left and nearer than REACT_DISTANCE; its height is not
    // considered.
    if (!(bx < x && bx > x - REACT_DISTANCE))
        return;
    state = UrsulaState::START_EAT;
    auto& anim = skeletonAnimation->state();
    eatingEntry = anim.SetAnimation(0, eatingAnimationName, false);
    anim.AddAnimation(0, idleAnimationName, true, 0.0f);
    eatingEntry->Complete.Add([this](platform::TrackEntry&) { EatingFinished(); }, this);
    // Clip time runs three times as fast as normal here, so the first 0.3 s of the clip, before
    // the mouth goes live, pass in about 0.1 s.
    eatingEntry->timeScale = 3.0f;
}

void UrsulaController::LateUpdate() {
    if (!eatingEntry)
        return;
    const float a = eatingEntry->animationTime();
    // A frame makes at most one change of state, so a long frame that skips several thresholds
    // still goes through the states in order.
    switch (state) {
        case UrsulaState::START_EAT:
            if (a > kJawStarts) {
                state = UrsulaState::OPENING;
                if (eatenTriggerCollider) {
                    // The last bite left the collider resized, so its starting shape is restored
                    // before it goes live.
                    eatenTriggerCollider->SetOffset(initialOffset);
                    eatenTriggerCollider->SetSize(initialSize);
                    eatenTriggerCollider->SetEnabled(true);
                }
            }
            return;
        case UrsulaState::OPENING:
            if (a > kJawOpen) {
                // At a fifth of normal speed the open phase, from 0.8 to 0.95 of clip time, lasts
                // about 0.75 s, which gives the ball time to arrive.
                SetTimeScale(0.2f);
                state = UrsulaState::OPEN;
            }
            Resize(a);
            return;
        case UrsulaState::OPEN:
            // A ball already to the right of the creature has gone past, so the mouth shuts early.
            if (a > kMustClose || (ball && ball->transform()->position().x > transform()->position().x))
                FastCloseMouth();
            Resize(a);
            return;
        case UrsulaState::CLOSING:
            if (ballEaten)
                DragBall(a);
            if (a > kChewing)
                SetTimeScale(2.5f);
            return;
        case UrsulaState::IDLE:
            return;
    }
}

// Pulls the eaten ball from where it was caught to the throat while the jaw
// closes; once the jaw is shut it is gone. A catch at the very end of the
// clip has no way left to go and lands in the throat at once.
void UrsulaController::DragBall(float a) {
    if (!ball)
        return;
    if (a > kSwallowed) {
        ball->HideBall();
        ball->StopMoving();
        return;
    }
    const Vector3 to = eatPosition ? eatPosition->position() : transform()->position();
    // The drag lasts from the catch to clip time 1.0: a catch at 0.9 leaves a span of 0.1, and at
    // 0.95 the ball is halfway to the throat.
    const float span = kSwallowed - eatStartTime;
    if (span < kDivisorFloor) {
        ball->transform()->SetPosition(to);
        return;
    }
    ball->transform()->SetPosition(eatStartPosition + (to - eatStartPosition) * ((a - eatStartTime) / span));
}

void UrsulaController::Resize(float a) {
    if (!eatenTriggerCollider)
        return;
    // Maps clip time 0.3 to 0.95 onto 0 to 1: at 0.625, t = 0.325 / 0.65 = 0.5. The curve's result
    // is clamped too, so an overshooting curve cannot push the mouth beyond its start or end
    // shape.
    const float t = std::clamp((a - kJawStarts) / (kMustClose - kJawStarts), 0.0f, 1.0f);
    const float s = std::clamp(offsetAnimationCurve.Evaluate(t), 0.0f, 1.0f);
    eatenTriggerCollider->SetOffset(initialOffset + (endOffset - initialOffset) * s);
    eatenTriggerCollider->SetSize(initialSize + (endSize - initialSize) * s);
}

void UrsulaController::SetTimeScale(float scale) {
    if (eatingEntry)
        eatingEntry->timeScale = scale;
}

void UrsulaController::FastCloseMouth() {
    SoundManager::PlayClip(SoundType::Monster2Slurp, false);
    SetTimeScale(5.0f);
    state = UrsulaState::CLOSING;
    // The trigger goes dead at once, so a ball that arrives while the jaw is closing is not
    // caught.
    if (eatenTriggerCollider)
        eatenTriggerCollider->SetEnabled(false);
}

void UrsulaController::ExecuteHazard() {
    if (!eatingEntry || !ball) {
        // Nothing is eating: the ball is not kept waiting for a mouth that is shut.
        HazardFinished();
        return;
    }
    ballEaten = true;
    SoundManager::PlayClip(SoundType::Monster2Slurp, false);
    ball->EnableTrail(false);
    // The time and place of the catch fix the start of the path; DragBall works out each position
    // from them, not from the ball's last one.
    eatStartTime = eatingEntry->animationTime();
    eatStartPosition = ball->transform()->position();
    FastCloseMouth();
}

void UrsulaController::EatingFinished() {
    // Released first, so LateUpdate does nothing more for this bite and an ExecuteHazard arriving
    // late reports completion at once.
    eatingEntry.reset();
    // A clip that ends with the jaw still open must not leave the mouth live.
    if (eatenTriggerCollider)
        eatenTriggerCollider->SetEnabled(false);
    if (ballEaten) {
        // The hole is told before ShowBall, so a ball hidden by DragBall stays out of sight while
        // the hole's callback runs.
        HazardFinished();
        ballEaten = false;
        if (ball)
            ball->ShowBall();
    }
    state = UrsulaState::IDLE;
}

void UrsulaController::Report(nlohmann::json& out) const {
    const Vector3 at = transform()->position();
    out["creatures"][gameObject()->name] = {{"state", platform::EnumName(state)},
                                            {"position", {at.x, at.y}},
                                            {"active", gameObject()->activeInHierarchy()},
                                            {"mouthOpen", eatenTriggerCollider && eatenTriggerCollider->enabled()}};
}
