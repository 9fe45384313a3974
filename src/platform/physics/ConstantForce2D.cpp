/*
 * Keeps the component listed in the physics world while it is enabled. The forces are plain public
 * fields, so changing one notifies nobody.
 */
#include "platform/physics/ConstantForce2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

CF_REGISTER_COMPONENT(ConstantForce2D);

ConstantForce2D::~ConstantForce2D() {
    // Covers destruction while still listed, which would leave the world a dangling pointer.
    if (world_)
        world_->RemoveConstantForce(this);
}

void ConstantForce2D::Fields(FieldVisitor& f) {
    f.Field("force", force, FieldRange::Force());
    f.Field("relativeForce", relativeForce, FieldRange::Force());
    f.Field("torque", torque, FieldRange::Force());
}

void ConstantForce2D::OnEnable() {
    // Without a current world nothing is registered.
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->AddConstantForce(this);
}

void ConstantForce2D::OnDisable() {
    if (world_)
        world_->RemoveConstantForce(this);
}

}  // namespace platform
