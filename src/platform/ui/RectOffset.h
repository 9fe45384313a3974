/*
 * Holds the padding of the four sides, sums it per axis for code that needs the space it takes,
 * and visits each side as a field of its own.
 */
#pragma once

#include "platform/engine/FieldVisitor.h"

namespace platform {

// Padding inside a rectangle, in interface units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    void Fields(FieldVisitor& f) {
        f.Field("left", left);
        f.Field("right", right);
        f.Field("top", top);
        f.Field("bottom", bottom);
    }
};

}  // namespace platform
