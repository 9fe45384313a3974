/*
 * Starts a creature's idle clip and adds the creature to the state report; nothing here reacts to
 * the ball or changes over time.
 */
#include "hazards/KravaController.h"

#include "hazards/HazardSound.h"
#include "hole/common/TheBall.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

CF_REGISTER_COMPONENT(KravaController);

void KravaController::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("idleAnimationName", idleAnimationName, platform::NameKind::Clip, "skeletonAnimation");
}

void KravaController::Start() {
    // The clip loops on track 0, so this single call is enough and the component needs no updates.
    if (skeletonAnimation)
        skeletonAnimation->state().SetAnimation(0, idleAnimationName, true);
    ball = platform::FindObjectOfType<TheBall>();
    audioSource = HazardSound::AddSource(gameObject());
}

void KravaController::Report(nlohmann::json& state) const {
    const auto at = transform()->position();
    // The object's name is the key, so two creatures of the same name share one entry and the
    // later report replaces the earlier.
    state["creatures"][gameObject()->name] = {{"state", "idle"},
                                              {"position", {at.x, at.y}},
                                              {"active", gameObject()->activeInHierarchy()}};
}
