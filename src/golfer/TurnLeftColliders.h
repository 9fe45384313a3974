#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace platform {
class BoxCollider2D;
}

// The places of a hole where the standing golfer faces (and plays) to the
// left: one rectangle per direct child, collected once at creation.
class TurnLeftColliders : public platform::Behaviour {
    CF_COMPONENT(TurnLeftColliders)
public:
    // In child order; an entry is empty for a child without a box collider.
    std::vector<platform::Ref<platform::BoxCollider2D>> colliders;

    void Awake() override;
    bool WantsUpdate() const override { return false; }

    // True when any of the rectangles contains the point.
    bool ShouldTurnLeft(platform::Vector2 position) const;
};
