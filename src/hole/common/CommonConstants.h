#pragma once

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Vector3.h"

namespace Commons {

// Orientation scales and the easing curve shared by smooth moves.
class CommonConstants {
public:
    // Scale of a sprite that faces right.
    static inline const platform::Vector3 HORIZONTAL_FORWARD_ORIENTATION{1.0f, 1.0f, 1.0f};
    // Scale of a sprite mirrored to face left.
    static inline const platform::Vector3 HORIZONTAL_BACKWARD_ORIENTATION{-1.0f, 1.0f, 1.0f};
    // Ease-in-out from (0, 0) to (1, 1), flat at both ends.
    static inline const platform::AnimationCurve SMOOTH_ANIMATION_CURVE =
        platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
};

}  // namespace Commons
