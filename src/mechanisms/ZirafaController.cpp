/*
 * Loops an idle animation and slips in a drinking one from time to time. Update only counts down
 * and raises shouldDrinkWater; IdleCycleEnded, called as each idle cycle completes, uses up that
 * flag, plays the drink on track 0 and queues a new idle behind it.
 */
#include "mechanisms/ZirafaController.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

CF_REGISTER_COMPONENT(ZirafaController);

using platform::Random;

void ZirafaController::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("idleAnimationName", idleAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("drinkWaterAnimationName", drinkWaterAnimationName, platform::NameKind::Clip, "skeletonAnimation");
}

void ZirafaController::Start() {
    drinkWaterTimer = Random::Range(15.0f, 20.0f);
    // Without a skeleton the pointer stays null and no animation is played, while the timer runs
    // on.
    if (skeletonAnimation)
        spineAnimationState = &skeletonAnimation->state();
    PlayIdle(false);
}

// The idle loops; each of its cycles is listened to, so the drink starts only
// when the giraffe has its head up again.
void ZirafaController::PlayIdle(bool queued) {
    if (!spineAnimationState)
        return;
    // Either call makes a new entry, so the listener has to be added each time.
    auto entry = queued ? spineAnimationState->AddAnimation(0, idleAnimationName, true, 0.0f)
                        : spineAnimationState->SetAnimation(0, idleAnimationName, true);
    entry->Complete.Add([this](platform::TrackEntry&) { IdleCycleEnded(); }, this);
}

void ZirafaController::Update() {
    drinkWaterTimer -= platform::Time::deltaTime();
    if (drinkWaterTimer >= 0.0f)
        return;
    shouldDrinkWater = true;
    // The countdown restarts at once, without waiting for the drink. If it runs out again first,
    // the flag is merely set again, so at most one drink is pending.
    drinkWaterTimer = Random::Range(15.0f, 30.0f);
}

void ZirafaController::IdleCycleEnded() {
    if (!shouldDrinkWater || !spineAnimationState)
        return;
    shouldDrinkWater = false;
    // SetAnimation empties the track's queue, so the idle must be queued after it or it would be
    // dropped.
    spineAnimationState->SetAnimation(0, drinkWaterAnimationName, false);
    PlayIdle(true);
}

void ZirafaController::Report(nlohmann::json& state) const {
    const auto at = transform()->position();
    const auto entry = spineAnimationState ? spineAnimationState->GetCurrent(0) : nullptr;
    state["creatures"][gameObject()->name] = {{"state", entry ? entry->animationName() : std::string()},
                                              {"position", {at.x, at.y}},
                                              {"active", gameObject()->activeInHierarchy()}};
}
