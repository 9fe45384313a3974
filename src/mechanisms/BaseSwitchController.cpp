/*
 * Detects the ball striking a switch and plays the lever's clips. A trigger contact is filtered by
 * tag, then by speed and direction in Presses; a hit that passes is counted, starts the turning
 * clip and is handed to the subclass through SwitchPressed. The clips go through Play onto track
 * 0.
 */
#include "mechanisms/BaseSwitchController.h"

#include "hole/common/Tags.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

void BaseSwitchController::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("offAnimationName", offAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("onAnimationName", onAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("turningAnimationName", turningAnimationName, platform::NameKind::Clip, "skeletonAnimation");
}

void BaseSwitchController::Start() {
    PlayOffAnimation();
}

bool BaseSwitchController::Presses(float facingScaleX, float velocityX) {
    // Facing right, 3.5 presses and exactly 3.0 does not; facing left, the speed must be below
    // -3.0.
    return facingScaleX > 0.0f ? velocityX > PRESS_SPEED : velocityX < -PRESS_SPEED;
}

void BaseSwitchController::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag(Tags::BALL))
        return;
    platform::Rigidbody2D* body = other.attachedRigidbody();
    // The world scale is used, so a flipped parent turns the switch's facing too.
    if (!body || !Presses(transform()->lossyScale().x, body->velocity().x))
        return;
    ++presses_;
    // Set before SwitchPressed, so a clip the subclass plays there replaces this one.
    Play(turningAnimationName, false);
    SwitchPressed();
}

void BaseSwitchController::PlayOnAnimation() {
    Play(onAnimationName, false);
}

void BaseSwitchController::PlayOffAnimation() {
    Play(offAnimationName, false);
}

void BaseSwitchController::PlaySwitchingAnimation() {
    Play(turningAnimationName, true);
}

void BaseSwitchController::Play(const std::string& clip, bool loop) {
    // Recorded even when there is no valid skeleton to play it on.
    currentClip_ = clip;
    if (skeletonAnimation && skeletonAnimation->valid())
        skeletonAnimation->state().SetAnimation(0, clip, loop);
}
