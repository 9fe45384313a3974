#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace platform {

// One finger (or the mouse) as the interface sees it during a press.
// Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    // The touch's fingerId; -1 for the mouse when it does not act as a finger.
    int pointerId = 0;
    Vector2 position;
    // Movement since the last event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    // 1 for a single tap, 2 for a double tap, ...
    int clickCount = 1;
    bool dragging = false;
    // A drag starts only after the pointer moved the event system's
    // threshold; a potential-drag handler may switch that off.
    bool useDragThreshold = true;
    // The topmost element under the pointer now, and the ones that took the
    // press and the drag.
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    bool eligibleForClick = false;
};

}  // namespace platform
