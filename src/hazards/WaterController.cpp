/*
 * Shows and replays one splash clip wherever a ball enters the water trigger. Start finds the
 * clip's parent, which serves as the splash origin, and hides it; each ball that enters then shows
 * it, slides it sideways under the ball and restarts the clip with its sound. If Start finds no
 * clip or no parent, the origin stays unset and the trigger does nothing.
 */
#include "hazards/WaterController.h"

#include "hazards/HazardSound.h"
#include "hole/common/Tags.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(WaterController);

using QuillonStudio::Debug::Log;

void WaterController::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("waterSplahsAnimationName", waterSplahsAnimationName, platform::NameKind::Clip, "skeletonAnimation");
}

void WaterController::Start() {
    audioSource_ = HazardSound::AddSource(gameObject());
    if (!skeletonAnimation)
        return;
    skeletonAnimation->state();  // the rig loads now, not at the first splash
    animationOrigin = skeletonAnimation->transform()->parent();
    if (!animationOrigin)
        return;
    if (transform()->IsChildOf(animationOrigin.get()))
        Log::E(gameObject()->name + ": the splash trigger sits under its own splash origin");
    animationOrigin->gameObject()->SetActive(false);
}

void WaterController::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag(Tags::BALL) || !animationOrigin || !skeletonAnimation)
        return;
    animationOrigin->gameObject()->SetActive(true);
    // Only x follows the ball: an origin at (2, -3) and a ball at x = 7.5 give (7.5, -3), so the
    // splash stays at the surface height.
    platform::Vector3 at = animationOrigin->position();
    at.x = other.transform()->position().x;
    animationOrigin->SetPosition(at);
    // Not looped, and on the one track 0, so a second ball restarts the splash.
    skeletonAnimation->state().SetAnimation(0, waterSplahsAnimationName, false);
    HazardSound::PlayOnce(audioSource_.get(), SplashSound());
}

bool WaterController::originShown() const {
    return animationOrigin && animationOrigin->gameObject()->activeSelf();
}

void WaterController::Report(nlohmann::json& state) const {
    state["splashes"][gameObject()->name] = {{"shown", originShown()}};
}
