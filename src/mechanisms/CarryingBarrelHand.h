#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace platform {
class BoxCollider2D;
class SpriteRenderer;
class Transform;
}  // namespace platform

// One telescopic arm of the barrel conveyor: it pulls its barrel up out of the
// golfer's way while he stands within reach and lets it down again after.
class CarryingBarrelHand : public platform::Behaviour {
    CF_COMPONENT(CarryingBarrelHand)
public:
    // How close the golfer comes before the arm pulls in, in units.
    static constexpr float EVADE_DISTANCE = 3.0f;

    platform::Ref<platform::BoxCollider2D> boxCollider2;
    platform::Ref<platform::SpriteRenderer> baseSR;
    platform::Ref<platform::Transform> bottom;
    platform::Ref<platform::Transform> rootPosition;
    platform::Ref<platform::Transform> topPosition;
    platform::Ref<platform::Transform> bottomPosition;
    platform::Ref<platform::Transform> rurevTransform;

    bool expanded = true;
    bool evasing = false;
    platform::Vector2 collapsedSize;
    platform::Vector2 expandedSize;
    platform::Vector2 colliderOffsetExpanded;
    platform::Vector2 colliderOffsetCollapsed;

    void Fields(platform::FieldVisitor& f) override;
    void Awake() override;
    void FixedUpdate() override;

    // Lets the barrel down over `time` seconds (0: at once).
    void Expand(float time);
    // Pulls the barrel up over `time` seconds (0: at once).
    void Collapse(float time);
    // Pulls in quickly when out, lets down a little slower when in.
    void Toggle();

private:
    void AnimateTo(platform::Vector3 bottomTarget, platform::Vector2 sizeTarget, float time);
    platform::Routine AnimateSize(platform::Vector3 fromPos, platform::Vector3 toPos, platform::Vector2 fromSize,
                                  platform::Vector2 toSize, float time);
    void SetPose(platform::Vector3 pos, platform::Vector2 size);

    platform::Coroutine sizeAnimation_;
    bool measured_ = false;
};
