/*
 * Collects the child areas into two parallel lists in Awake and answers point queries against
 * them, the first match in child order winning. Both public queries look the area up through
 * ZoneIndexAt, so overlapping areas are resolved alike for the golfer and the camera.
 */
#include "golfer/WalkingZones.h"

#include "golfer/WalkingZone.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"

CF_REGISTER_COMPONENT(WalkingZones);

void WalkingZones::Awake() {
    walkingZonesColliders.clear();
    walkingZones.clear();
    for (platform::Transform* child : transform()->children()) {
        platform::GameObject* go = child->gameObject();
        // Both lists get an entry for each child, even an empty one, so that one index names the
        // same child in both.
        walkingZonesColliders.emplace_back(go->GetComponent<platform::BoxCollider2D>());
        walkingZones.emplace_back(go->GetComponent<WalkingZone>());
    }
}

int WalkingZones::ZoneIndexAt(platform::Vector2 position) const {
    for (size_t i = 0; i < walkingZonesColliders.size(); ++i) {
        const platform::BoxCollider2D* area = walkingZonesColliders[i].get();
        if (area && area->OverlapPoint(position))
            return static_cast<int>(i);
    }
    return -1;
}

bool WalkingZones::AreInSameZone(platform::Vector2 rurevPosition, platform::Vector2 ballPosition) const {
    int zone = ZoneIndexAt(rurevPosition);
    if (zone < 0)
        return false;
    // The ball is tested against the golfer's first area alone: if he stands where areas 0 and 1
    // overlap, a ball in area 1 but outside 0 gives false.
    const platform::BoxCollider2D* area = walkingZonesColliders[static_cast<size_t>(zone)].get();
    return area->OverlapPoint(ballPosition);
}

float WalkingZones::VerticalCameraPositionRatio(platform::Vector2 ballPosition) const {
    int zone = ZoneIndexAt(ballPosition);
    if (zone < 0)
        return WalkingZone::DEFAULT_VERTICAL_CAMERA_RATIO;
    const WalkingZone* settings = walkingZones[static_cast<size_t>(zone)].get();
    return settings ? settings->GetVerticalCameraRatio() : WalkingZone::DEFAULT_VERTICAL_CAMERA_RATIO;
}
