#pragma once

#include <span>

#include "platform/engine/Vector2.h"

namespace platform {

// Receives a collider's geometry in its object's local space (offset already
// added); the physics world turns it into world-scaled Box2D shapes.
class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    virtual void Circle(Vector2 center, float radius) = 0;
    // A simple polygon of any winding; concave outlines are split into convex pieces.
    virtual void Polygon(std::span<const Vector2> points) = 0;
    // A seamless chain of segments; one-sided chains collide only on the left of the point order.
    virtual void Chain(std::span<const Vector2> points, bool loop, bool oneSided) = 0;
};

}  // namespace platform
