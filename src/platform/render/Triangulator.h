#pragma once

#include <span>
#include <vector>

#include "platform/engine/Vector2.h"

namespace platform {

// Splits simple polygons into triangles.
struct Triangulator {
    // Ear clipping of a simple polygon (either winding, concave allowed);
    // appends index triples into `points`, all counter-clockwise. Repeated
    // points are skipped; false (with what could be cut) when the outline
    // crosses itself or is degenerate.
    static bool EarClip(std::span<const Vector2> points, std::vector<int>& indices);
    // Twice the signed area (positive for counter-clockwise).
    static float SignedArea2(std::span<const Vector2> points);
};

}  // namespace platform
