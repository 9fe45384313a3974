/*
 * Holds one ratio for the whole program, 1 until Set is called.
 */
#include "platform/render/PixelRatio.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float& Ratio() {
    static float ratio = 1.0f;
    return ratio;
}

}  // namespace

float PixelRatio::value() {
    return Ratio();
}

void PixelRatio::Set(float ratio) {
    // std::clamp would let NaN through, so non-finite input becomes 1; 0.5 gives 1 and 6 gives 4.
    Ratio() = std::isfinite(ratio) ? std::clamp(ratio, 1.0f, 4.0f) : 1.0f;
}

}  // namespace platform
