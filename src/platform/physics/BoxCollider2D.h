#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// A rectangle centred on the offset; size in local units (scaled by the object).
class BoxCollider2D : public Collider2D {
    CF_COMPONENT(BoxCollider2D)
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 value);

    void Fields(FieldVisitor& f) override;
    void DescribeShape(ShapeSink& sink) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace platform
