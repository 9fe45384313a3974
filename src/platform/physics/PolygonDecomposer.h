#pragma once

#include <span>
#include <vector>

#include "platform/engine/Vector2.h"

namespace platform {

// Splits a simple polygon (any winding, concave allowed) into convex
// counter-clockwise pieces of at most `maxVertices` corners: ear clipping,
// then merging neighbours while the union stays convex (Hertel–Mehlhorn).
// Pieces too thin for Box2D are dropped.
class PolygonDecomposer {
public:
    static std::vector<std::vector<Vector2>> Decompose(std::span<const Vector2> outline, int maxVertices);
    // Twice the signed area (positive: counter-clockwise).
    static float SignedArea2(std::span<const Vector2> points);
    static bool IsConvex(std::span<const Vector2> ccwPoints);
    // Drops repeated and collinear corners; the result runs counter-clockwise.
    static std::vector<Vector2> Clean(std::span<const Vector2> outline, float weldDistance);
};

}  // namespace platform
