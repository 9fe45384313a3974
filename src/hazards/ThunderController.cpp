/*
 * Plays the short strike and its sound, then reports completion in the same call, so the hole does
 * not wait for the clip to end. The audio source is made in Start. A missing skeleton skips the
 * clip alone; the sound and the report still follow.
 */
#include "hazards/ThunderController.h"

#include "hazards/HazardSound.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

CF_REGISTER_COMPONENT(ThunderController);

void ThunderController::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("shortThunderAnimationName", shortThunderAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("longThunderAnimationName", longThunderAnimationName, platform::NameKind::Clip, "skeletonAnimation");
}

void ThunderController::Start() {
    audioSource_ = HazardSound::AddSource(gameObject());
}

void ThunderController::ExecuteHazard() {
    if (skeletonAnimation)
        skeletonAnimation->state().SetAnimation(0, shortThunderAnimationName, false);
    HazardSound::PlayOnce(audioSource_.get(), SoundType::HazardElectricty);
    HazardFinished();
}
