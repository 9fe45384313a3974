/*
 * Stores a line's points and flags and describes them to a ShapeSink as one chain. The flag
 * setters call ShapeChanged when the value differs, while SetPoints calls it without comparing.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace platform {

CF_REGISTER_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::SetPoints(std::vector<Vector2> value) {
    points_ = std::move(value);
    ShapeChanged();
}

// Four points give three edges open and four closed; two closed points still give one.
int EdgeCollider2D::edgeCount() const {
    int n = pointCount();
    if (n < 2)
        return 0;
    return closed_ && n >= 3 ? n : n - 1;
}

void EdgeCollider2D::SetClosed(bool value) {
    if (closed_ == value)
        return;
    closed_ = value;
    ShapeChanged();
}

void EdgeCollider2D::SetOneSided(bool value) {
    if (oneSided_ == value)
        return;
    oneSided_ = value;
    ShapeChanged();
}

void EdgeCollider2D::Fields(FieldVisitor& f) {
    Collider2D::Fields(f);
    f.Field("points", points_, FieldRange::Coordinate());
    f.Field("closed", closed_);
    f.Field("oneSided", oneSided_);
}

// The offset goes onto a copy, so points() stays unshifted.
void EdgeCollider2D::DescribeShape(ShapeSink& sink) const {
    std::vector<Vector2> shifted;
    shifted.reserve(points_.size());
    for (Vector2 p : points_) shifted.push_back(p + offset());
    sink.Chain(shifted, closed_, oneSided_);
}

}  // namespace platform
