#pragma once

#include "platform/engine/Vector2.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as sampled at the start of a frame. Positions are screen pixels
// with the origin at the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame's sample (zero on Began).
    Vector2 deltaPosition;
    // Seconds since the previous sample of this finger (zero on Began).
    float deltaTime = 0.0f;
    // 1 for a single tap, 2 for the second tap of a double tap, and so on.
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace platform
