#pragma once

#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/physics/RigidbodyType2D.h"

namespace platform {

class Collider2D;

// One collider piece in world space, for a debug overlay.
struct PhysicsDebugShape {
    enum class Kind { Circle, Polygon, Chain };
    Kind kind = Kind::Polygon;
    const Collider2D* collider = nullptr;
    RigidbodyType2D bodyType = RigidbodyType2D::Static;
    bool trigger = false;
    bool awake = false;
    Vector2 center;  // circles
    float radius = 0.0f;
    std::vector<Vector2> points;  // polygons (closed) and chains (open unless loop)
    bool loop = false;
};

}  // namespace platform
