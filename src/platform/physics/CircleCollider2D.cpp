/*
 * Describes a circle by its offset and unscaled radius, and asks for a rebuild when the radius
 * changes.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace platform {

CF_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::SetRadius(float value) {
    // Setting the same radius again keeps the existing shapes.
    if (radius_ == value)
        return;
    radius_ = value;
    ShapeChanged();
}

void CircleCollider2D::Fields(FieldVisitor& f) {
    Collider2D::Fields(f);
    f.Field("radius", radius_, FieldRange::Size());
}

void CircleCollider2D::DescribeShape(ShapeSink& sink) const {
    sink.Circle(offset(), radius_);
}

}  // namespace platform
