/*
 * Subscribes to each glass of a list and, whenever one breaks, recounts the broken ones, asking
 * for the award when the count equals the list size. OnDestroy takes back the subscriptions made
 * in Start.
 */
#include "services/SpineBreakAchievement.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "services/AchievementManager.h"

CF_REGISTER_COMPONENT(SpineBreakAchievement);

void SpineBreakAchievement::Fields(platform::FieldVisitor& f) {
    f.Field("spineList", spineList);
}

void SpineBreakAchievement::Start() {
    for (auto& glass : spineList)
        if (glass) glass->glassBroken.Add(this, &SpineBreakAchievement::OnSpineBreak);
}

void SpineBreakAchievement::OnDestroy() {
    for (auto& glass : spineList)
        if (glass) glass->glassBroken.RemoveOwner(this);
}

void SpineBreakAchievement::OnSpineBreak() {
    // A glass must set `broken` before it raises its event, or the last one is not counted. An
    // empty entry counts as unbroken: three entries with one empty reach 2 at most.
    auto broken = std::count_if(spineList.begin(), spineList.end(), [](const auto& g) { return g && g->broken; });
    if (broken != static_cast<long>(spineList.size()) || !AchievementManager::instance) return;
    AchievementManager::instance->TryToTriggerAchievement(AchievementManager::AchievementID::BreaksSpines);
}
