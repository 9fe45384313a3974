#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class Collider2D;
class SpriteMask;
class Transform;
}  // namespace platform

// A mask that shows (enableIn) or hides the inside of a space while the
// golfer stands in its area: the tunnel's roof opens as he walks in.
class MaskController : public platform::Behaviour {
    CF_COMPONENT(MaskController)
public:
    platform::Ref<platform::Transform> player;
    platform::Ref<platform::Collider2D> area;
    platform::Ref<platform::SpriteMask> spriteMask;
    bool enableIn = true;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
};
