#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace platform {

// A line of segments (terrain, walls) built as a seamless chain, so a ball
// rolls over the joints without bumps. Collides on both sides unless
// `oneSided`, then only on the left of the point order (above, for terrain
// drawn left to right). `closed` joins the last point back to the first.
class EdgeCollider2D : public Collider2D {
    CF_COMPONENT(EdgeCollider2D)
public:
    // Points in local space, offset not included.
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> value);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const;
    bool closed() const { return closed_; }
    void SetClosed(bool value);
    bool oneSided() const { return oneSided_; }
    void SetOneSided(bool value);

    void Fields(FieldVisitor& f) override;
    void DescribeShape(ShapeSink& sink) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool closed_ = false;
    bool oneSided_ = false;
};

}  // namespace platform
