#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace platform {

// A filled outline of any winding, concave allowed (split into convex pieces
// of at most eight corners).
class PolygonCollider2D : public Collider2D {
    CF_COMPONENT(PolygonCollider2D)
public:
    // Outline in local space, offset not included.
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> value);

    void Fields(FieldVisitor& f) override;
    void DescribeShape(ShapeSink& sink) const override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace platform
