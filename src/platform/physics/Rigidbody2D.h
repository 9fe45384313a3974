#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/ForceMode2D.h"
#include "platform/physics/Frame2D.h"
#include "platform/physics/RigidbodyType2D.h"
#include "platform/physics/TransformChain.h"

class b2Body;

namespace platform {

class Collider2D;
class PhysicsWorld;

// A Box2D body driving its object's Transform. Colliders on the object and on
// children without a body of their own move with it. Moving the Transform by
// code teleports the body (velocity kept; zero for a kinematic body unless
// set); only MovePosition gives a kinematic body velocity.
class Rigidbody2D : public Component {
    CF_COMPONENT(Rigidbody2D)
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    // Contacts and trigger overlaps known before the change are kept (no exit, no second enter).
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // true: Kinematic; false: Dynamic.
    void SetKinematic(bool value);

    // Linear velocity in units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 value);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Kilograms; used as given unless useAutoMass, then from collider density × area.
    float mass() const;
    void SetMass(float value);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool value);
    // Linear damping per second.
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);
    // A body that is not simulated takes no part in physics (its contacts end).
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);

    // Force: acts for exactly the next physics step (Δv = F·dt/m). Impulse: Δv = I/m now.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Same at a world point (adds a turn).
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Torque in N·m for one step, or an angular impulse.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `target` during the next physics step, by velocity (it pushes what it meets).
    void MovePosition(Vector2 target);
    // Turns the body to `degrees` during the next physics step.
    void MoveRotation(float degrees);

    // World position of the body's origin (the object's position).
    Vector2 position() const;
    // Teleports the body (and its Transform).
    void SetPosition(Vector2 value);
    // Degrees, counter-clockwise.
    float rotation() const;
    void SetRotation(float degrees);
    void WakeUp();
    void Sleep();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    // Whether any collider of this body touched `collider` after the last step (triggers included).
    bool IsTouching(const Collider2D* collider) const;
    // Non-trigger contacts of this body's colliders after the last physics step.
    int GetContactCount() const;

    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void ApplyMassSettings();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    bool simulated_ = true;

    // World bookkeeping.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    size_t slot_ = 0;                      // index in the world's body list
    std::vector<Collider2D*> attached_;    // the colliders whose pieces it carries
    TransformChain chain_;
    Frame2D scaleFrame_;      // the object's world scale part, rotation removed
    Vector2 lastPosition_;    // pose last read from or written to the Transform
    float lastAngle_ = 0.0f;  // radians
    bool hasMoveTarget_ = false;
    Vector2 moveTarget_;
    bool hasMoveRotation_ = false;
    float moveRotation_ = 0.0f;  // radians
    bool movedByVelocity_ = false;
    Vector2 baseVelocity_;
    float baseAngularVelocity_ = 0.0f;
};

}  // namespace platform
