/*
 * Holds a polygon collider's outline as editable points and describes it to a shape sink on
 * request.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace platform {

CF_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::SetPoints(std::vector<Vector2> value) {
    points_ = std::move(value);
    // Comes after the assignment, so anything it triggers reads the new points.
    ShapeChanged();
}

void PolygonCollider2D::Fields(FieldVisitor& f) {
    Collider2D::Fields(f);
    f.Field("points", points_, FieldRange::Coordinate());
}

void PolygonCollider2D::DescribeShape(ShapeSink& sink) const {
    std::vector<Vector2> shifted;
    shifted.reserve(points_.size());
    // Shifts a copy, so points_ stays offset-free: offset (1, 0) turns (2, 3) into (3, 3).
    for (Vector2 p : points_) shifted.push_back(p + offset());
    sink.Polygon(shifted);
}

}  // namespace platform
