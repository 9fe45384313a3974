/*
 * Stores a box as two corners and derives the rest from them, which relies on min not exceeding
 * max on either axis.
 */
#pragma once

#include "platform/engine/Vector2.h"

namespace platform {

// An axis-aligned box in world units.
struct Bounds2D {
    Vector2 min;
    Vector2 max;

    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    Vector2 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Intersects(const Bounds2D& o) const {
        // Shared edges count: x ranges 0..1 and 1..2 intersect.
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

}  // namespace platform
