#pragma once

#include "platform/engine/Vector2.h"

namespace platform {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

// One point of a contact manifold, in world units.
struct ContactPoint2D {
    Vector2 point;
    // Points from the other collider towards the receiving one.
    Vector2 normal;
};

// A collision as seen by one of its two colliders. Valid only during the
// message call; do not store it.
struct Collision2D {
    static constexpr int kMaxPoints = 2;

    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, or none
    Rigidbody2D* otherRigidbody = nullptr;
    // Points from the other collider towards the receiving one.
    Vector2 normal;
    // The receiver's velocity minus the other's when the contact began (units/s).
    Vector2 relativeVelocity;
    int contactCount = 0;
    ContactPoint2D contacts[kMaxPoints];

    // The other collider's object (its tag tells what was hit).
    GameObject* gameObject() const;
    Transform* transform() const;
    const ContactPoint2D& GetContact(int i) const { return contacts[i]; }
};

}  // namespace platform
