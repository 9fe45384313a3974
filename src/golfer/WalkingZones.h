#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace platform {
class BoxCollider2D;
}
class WalkingZone;

// The walkable areas of a hole, one per direct child (its box collider and,
// optionally, its WalkingZone). The golfer walks only inside one area and
// flies between them; the camera asks for the framing height of the ball.
class WalkingZones : public platform::Behaviour {
    CF_COMPONENT(WalkingZones)
public:
    // In child order, collected once at creation; an entry may be empty.
    std::vector<platform::Ref<platform::BoxCollider2D>> walkingZonesColliders;
    std::vector<platform::Ref<WalkingZone>> walkingZones;

    void Awake() override;
    bool WantsUpdate() const override { return false; }

    // The first area holding the golfer decides: true if it holds the ball
    // too. False when no area holds the golfer.
    bool AreInSameZone(platform::Vector2 rurevPosition, platform::Vector2 ballPosition) const;
    // The vertical camera ratio of the first area holding the ball; the
    // default third when that area has no WalkingZone or no area holds it.
    float VerticalCameraPositionRatio(platform::Vector2 ballPosition) const;

private:
    // Index of the first area containing the point, or -1.
    int ZoneIndexAt(platform::Vector2 position) const;
};
