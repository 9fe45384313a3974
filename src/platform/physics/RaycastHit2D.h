#pragma once

#include "platform/engine/Vector2.h"

namespace platform {

class Collider2D;

// The first shape a ray met; `collider` is null when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    // Fraction of the cast length at the hit.
    float fraction = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace platform
