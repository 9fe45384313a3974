/*
 * Shows a splash with a sound when the ball enters the trigger. Start finds the skeleton's parent
 * and hides it; each ball entry then shows that parent, moves it to the ball and plays one of two
 * clips.
 */
#include "mechanisms/GarbageController.h"

#include "hazards/HazardSound.h"
#include "hole/common/Tags.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(GarbageController);

void GarbageController::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("g1AnimationName", g1AnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("g2AnimationName", g2AnimationName, platform::NameKind::Clip, "skeletonAnimation");
}

void GarbageController::Start() {
    audioSource_ = HazardSound::AddSource(gameObject());
    if (!skeletonAnimation)
        return;
    skeletonAnimation->state();
    // The parent is taken from the hierarchy and moved as a whole, so a skeleton without a parent
    // gives no splash at all.
    animationOrigin = skeletonAnimation->transform()->parent();
    if (animationOrigin)
        animationOrigin->gameObject()->SetActive(false);
}

void GarbageController::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag(Tags::BALL) || !animationOrigin || !skeletonAnimation)
        return;
    animationOrigin->gameObject()->SetActive(true);
    platform::Vector3 at = animationOrigin->position();
    // Only x follows the ball; the height and depth stay as placed. An origin at (2, -3) and a
    // ball at x = 7.5 give a splash at (7.5, -3).
    at.x = other.transform()->position().x;
    animationOrigin->SetPosition(at);
    // A draw of 0.3 picks the first clip, while 0.5 or more picks the second. The choice is kept
    // for Report.
    lastClip_ = platform::Random::Range(0.0f, 1.0f) < 0.5f ? g1AnimationName : g2AnimationName;
    skeletonAnimation->state().SetAnimation(0, lastClip_, false);
    HazardSound::PlayOnce(audioSource_.get(), SoundType::WaterSplashDouble);
}

void GarbageController::Report(nlohmann::json& state) const {
    state["splashes"][gameObject()->name] = {{"shown", animationOrigin && animationOrigin->gameObject()->activeSelf()},
                                            {"clip", lastClip_}};
}
