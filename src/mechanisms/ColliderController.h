#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

namespace platform {
class Collider2D;
}

// A flap the ball throws once: the first ball through this trigger switches
// the collider on (enableOrDisable) or off for the rest of the visit. The hole
// never sets it back.
class ColliderController : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(ColliderController)
public:
    platform::Ref<platform::Collider2D> collider;
    bool enableOrDisable = true;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    bool WantsUpdate() const override { return false; }
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void Report(nlohmann::json& state) const override;
};
