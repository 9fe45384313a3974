/*
 * Answers whether a point lies in one of the child rectangles, using the list gathered in Awake;
 * children added later are not seen until it is gathered again.
 */
#include "golfer/TurnLeftColliders.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"

CF_REGISTER_COMPONENT(TurnLeftColliders);

void TurnLeftColliders::Awake() {
    colliders.clear();
    for (platform::Transform* child : transform()->children())
        colliders.emplace_back(child->gameObject()->GetComponent<platform::BoxCollider2D>());
}

bool TurnLeftColliders::ShouldTurnLeft(platform::Vector2 position) const {
    return std::any_of(colliders.begin(), colliders.end(),
                       [&](const platform::Ref<platform::BoxCollider2D>& area) {
                           // Empty entries are passed over; with no rectangles the answer is
                           // false.
                           return area && area->OverlapPoint(position);
                       });
}
