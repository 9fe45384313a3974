#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace platform {

class PhysicsWorld;

// Pushes the Rigidbody2D on its object every physics step: `force` in world
// axes, `relativeForce` in the body's axes, `torque` (N·m) about its centre.
class ConstantForce2D : public Component {
    CF_COMPONENT(ConstantForce2D)
public:
    ~ConstantForce2D() override;

    Vector2 force;
    Vector2 relativeForce;
    float torque = 0.0f;

    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace platform
