/*
 * Spreads copies of one bag between two limits and moves them left in step. Awake builds the list
 * that FixedUpdate walks, and a bag passing the left limit comes in again at the right one.
 */
#include "mechanisms/CarryingGarbageController.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

CF_REGISTER_COMPONENT(CarryingGarbageController);

using platform::Vector3;

void CarryingGarbageController::Fields(platform::FieldVisitor& f) {
    f.Field("garbageBag", garbageBag);
    f.Field("leftLimit", leftLimit);
    f.Field("rightLimit", rightLimit);
    f.Field("speed", speed);
    f.Field("numberOfBags", numberOfBags);
}

// Copies made at creation, like the barrel arms, so that anything the hole
// collects from them is collected for every bag.
void CarryingGarbageController::Awake() {
    if (!garbageBag || !leftLimit || !rightLimit)
        return;
    const float right = rightLimit->position().x;
    Vector3 p = garbageBag->position();
    garbageBag->SetPosition({right, p.y, p.z});
    bags.emplace_back(garbageBag.get());
    // A count of zero or less becomes 1, which keeps the division below valid and leaves just the
    // first bag.
    const int count = std::max(1, numberOfBags);
    // With level limits 12 apart and 4 bags the gap is 3: the bags start 0, 3, 6 and 9 left of the
    // right limit. None goes at 12, because wrapping makes that the same place as 0.
    const float d = Vector3::Distance(leftLimit->position(), rightLimit->position()) / static_cast<float>(count);
    for (int i = 1; i < count; ++i) {
        platform::GameObject* copy = platform::SceneManager::Instantiate(garbageBag->gameObject(), garbageBag->parent());
        if (!copy)
            continue;
        copy->transform()->SetPosition({right - d * static_cast<float>(i), p.y, p.z});
        bags.emplace_back(copy->transform());
    }
}

void CarryingGarbageController::FixedUpdate() {
    if (!leftLimit || !rightLimit)
        return;
    const float dt = platform::Time::fixedDeltaTime();
    const float left = leftLimit->position().x;
    const float right = rightLimit->position().x;
    for (auto& bag : bags) {
        if (!bag)
            continue;
        Vector3 p = bag->position();
        p.x -= speed * dt;
        // Carries the overshoot across: with limits at -6 and 6, a bag at -6.1 moves to 5.9.
        // Placing it at 6 would slowly spoil the spacing.
        if (p.x < left)
            p.x = right + (p.x - left);
        p.z = 0.0f;
        bag->SetPosition(p);
    }
}
