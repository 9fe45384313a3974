/*
 * Describes a rectangle as a four-corner polygon in local space and asks for a rebuild when its
 * size changes.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace platform {

CF_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::SetSize(Vector2 value) {
    if (size_ == value)
        return;
    size_ = value;
    ShapeChanged();
}

void BoxCollider2D::Fields(FieldVisitor& f) {
    Collider2D::Fields(f);
    f.Field("size", size_, FieldRange::Length());
}

void BoxCollider2D::DescribeShape(ShapeSink& sink) const {
    Vector2 h = size_ * 0.5f;
    Vector2 o = offset();
    // Counter-clockwise from the lower left: size (2, 1) at offset (1, 0) gives (0, -0.5), (2,
    // -0.5), (2, 0.5), (0, 0.5).
    const Vector2 corners[4] = {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y},
                                o + Vector2{-h.x, h.y}};
    sink.Polygon(corners);
}

}  // namespace platform
