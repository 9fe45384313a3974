/*
 * Plays a splash and its sound where a ball enters the trigger. Start looks up the parent of the
 * animation's transform, and moving that parent is what places the splash, so without a skeleton
 * or a parent there is neither clip nor sound.
 */
#include "hazards/SandAnimController.h"

#include "hazards/HazardSound.h"
#include "hole/common/Tags.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(SandAnimController);

void SandAnimController::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("sandAnimationName", sandAnimationName, platform::NameKind::Clip, "skeletonAnimation");
}

void SandAnimController::Start() {
    audioSource_ = HazardSound::AddSource(gameObject());
    if (!skeletonAnimation)
        return;
    skeletonAnimation->state();
    animationOrigin = skeletonAnimation->transform()->parent();
    if (animationOrigin)
        animationOrigin->SetLocalScale(ORIGIN_SCALE);
}

void SandAnimController::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag(Tags::BALL) || !animationOrigin || !skeletonAnimation)
        return;
    animationOrigin->SetPosition(other.transform()->position());
    // The clip is set afresh on track 0, so a second entry during a splash replaces it with a new
    // one.
    skeletonAnimation->state().SetAnimation(0, sandAnimationName, false);
    HazardSound::PlayOnce(audioSource_.get(), SoundType::SandSplash);
}
