/*
 * Plays a look animation once when the golfer's x passes that of a marker, and a looping rest
 * animation otherwise. Start finds the golfer and the animation state, Update watches his
 * position, and goneUp keeps the look from repeating until ResetState clears it.
 */
#include "mechanisms/RabbitController.h"

#include "golfer/RurevController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

CF_REGISTER_COMPONENT(RabbitController);

void RabbitController::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("downLoopAnimationName", downLoopAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("lookLoopAnimationName", lookLoopAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("upTriggerPosition", upTriggerPosition);
}

void RabbitController::Start() {
    player = platform::FindObjectOfType<RurevController>();
    // The pointer stays null without a skeletonAnimation, which is why its uses are checked.
    if (skeletonAnimation)
        spineAnimationState = &skeletonAnimation->state();
    if (spineAnimationState)
        spineAnimationState->SetAnimation(0, downLoopAnimationName, true);
}

void RabbitController::Update() {
    if (goneUp || !player || !upTriggerPosition)
        return;
    if (player->transform()->position().x <= upTriggerPosition->position().x)
        return;
    // Set before the animation check, so hasLookedUp and the report are right even when there is
    // nothing to animate.
    goneUp = true;
    if (!spineAnimationState)
        return;
    spineAnimationState->SetAnimation(0, lookLoopAnimationName, false);
    // Queued behind the look clip on the same track, so the rest loop takes over when that clip
    // has run.
    spineAnimationState->AddAnimation(0, downLoopAnimationName, true, 0.0f);
}

void RabbitController::ResetState() {
    goneUp = false;
    if (spineAnimationState)
        spineAnimationState->SetAnimation(0, downLoopAnimationName, true);
}

void RabbitController::Report(nlohmann::json& state) const {
    const auto at = transform()->position();
    state["creatures"][gameObject()->name] = {{"state", goneUp ? "lookedUp" : "down"},
                                              {"position", {at.x, at.y}},
                                              {"active", gameObject()->activeInHierarchy()}};
}
