#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// A circle centred on the offset; the radius grows with the larger scale axis.
class CircleCollider2D : public Collider2D {
    CF_COMPONENT(CircleCollider2D)
public:
    float radius() const { return radius_; }
    void SetRadius(float value);

    void Fields(FieldVisitor& f) override;
    void DescribeShape(ShapeSink& sink) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
