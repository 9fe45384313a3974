/*
 * Reaches the other collider's object and transform, giving null when no collider is set.
 */
#include "platform/physics/Collision2D.h"

#include "platform/physics/Collider2D.h"

namespace platform {

GameObject* Collision2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

}  // namespace platform
