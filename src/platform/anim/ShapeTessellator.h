#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vector2.h"

namespace platform {

// Turns the rig's shape kinds into triangles (bone space). Each returns false
// with `error` set when the geometry cannot be filled.
class ShapeTessellator {
public:
    // A simple polygon, either winding, convex or not.
    static bool Polygon(const std::vector<Vector2>& points, std::vector<Vector2>& vertices,
                        std::vector<int>& triangles, std::string* error);
    // An ellipse (a circle when both radii agree).
    static void Ellipse(Vector2 center, Vector2 radii, int segments, std::vector<Vector2>& vertices,
                        std::vector<int>& triangles);
    // A box of `size` turned by `degrees` about its centre, corners rounded by `cornerRadius`.
    static void Box(Vector2 center, Vector2 size, float degrees, float cornerRadius,
                    std::vector<Vector2>& vertices, std::vector<int>& triangles);
    // A polyline `width` wide; round caps and joins when `round`.
    static void Line(const std::vector<Vector2>& points, float width, bool round,
                     std::vector<Vector2>& vertices, std::vector<int>& triangles);
    // Segments that keep a curve of this radius smooth at the game's scale.
    static int SegmentsFor(float radius);
};

}  // namespace platform
