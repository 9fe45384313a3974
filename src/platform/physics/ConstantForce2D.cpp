#include "platform/physics/ConstantForce2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

CF_REGISTER_COMPONENT(ConstantForce2D);

ConstantForce2D::~ConstantForce2D() {
    if (world_)
        world_->RemoveConstantForce(this);
}

void ConstantForce2D::Fields(FieldVisitor& f) {
    f.Field("force", force);
    f.Field("relativeForce", relativeForce);
    f.Field("torque", torque);
}

void ConstantForce2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->AddConstantForce(this);
}

void ConstantForce2D::OnDisable() {
    if (world_)
        world_->RemoveConstantForce(this);
}

}  // namespace platform
