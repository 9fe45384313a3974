#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/Frame2D.h"
#include "platform/physics/ShapeSink.h"

class b2Body;
class b2Fixture;

namespace platform {

class Rigidbody2D;
class PhysicsWorld;

// Base of the 2D collider components. A collider belongs to the nearest
// Rigidbody2D on its object or a parent; without one it is a static body of its
// own. Shapes follow the object's world scale. Changes made at run time (size,
// offset, trigger flag, material) take effect at once.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);
    // Shape offset in the object's local space (before scale).
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 value);
    float friction() const { return friction_; }
    void SetFriction(float value);
    // Restitution: 0 no bounce, 1 fully elastic (a pair uses the larger of the two).
    float bounciness() const { return bounciness_; }
    void SetBounciness(float value);
    // Mass per area; weights the pieces of a body whose Rigidbody2D uses auto mass.
    float density() const { return density_; }
    void SetDensity(float value);

    // The body this collider moves with, or none for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the two colliders touched after the last physics step (triggers included).
    bool IsTouching(const Collider2D* other) const;
    // Non-trigger contacts after the last physics step.
    int GetContactCount() const;
    // Colliders touching this one after the last physics step (triggers included).
    std::vector<Collider2D*> GetTouchingColliders() const;
    // Whether a world point lies inside the shape (edges have no inside).
    bool OverlapPoint(Vector2 worldPoint) const;
    // World-space box around the shape; an empty box at the object when not in the world.
    Bounds2D bounds() const;

    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The shape in the object's local space, offset included.
    virtual void DescribeShape(ShapeSink& sink) const = 0;

protected:
    // Rebuilds the Box2D shapes after a geometry change.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Vector2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;

    // World bookkeeping.
    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;  // attached body's component, or none
    b2Body* body_ = nullptr;            // attached body, or this collider's own static body
    std::vector<b2Fixture*> fixtures_;
    size_t slot_ = 0;       // index in the world's collider and chain lists
    Frame2D shapeFrame_;    // collider object -> body
    bool ownBody_ = false;  // body_ is this collider's own static body
};

}  // namespace platform
