#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/render/DrawList.h"

namespace platform {

// Cuts convex screen polygons against axis-aligned rectangles (sprite masks,
// tiled sprites), carrying colours along the cut edges.
struct PolygonClipper {
    struct Vertex {
        Vector2 p;
        Color c;
    };
    using Polygon = std::vector<Vertex>;

    // The part of `poly` inside `rect`.
    static Polygon Inside(const Polygon& poly, const ClipRect& rect);
    // The parts of `poly` outside `rect`, as up to four convex pieces.
    static void Outside(const Polygon& poly, const ClipRect& rect, std::vector<Polygon>& out);
    // The part of `poly` on the side of the line where axis value `v` compares
    // as `keepGreater` against `edge` (axis 0: x, 1: y).
    static Polygon HalfPlane(const Polygon& poly, int axis, float edge, bool keepGreater);
};

}  // namespace platform
