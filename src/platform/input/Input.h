#pragma once

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace platform {

class InputState;

// The devices as game code reads them: this frame's touches, mouse and keys,
// sampled once at the start of the frame. Raw touches are seen by every reader,
// whether or not the interface also received them. Positions are screen pixels,
// origin bottom-left. Without an input system everything reads as idle.
class Input {
public:
    static int touchCount();
    // The i-th current touch (fingers in the order they went down); an empty
    // touch for an index out of range.
    static Touch GetTouch(int index);

    // Buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // Wheel movement this frame (y > 0: away from the user).
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Game controllers: every connected pad reads as one; nothing connected reads as idle.
    static bool padConnected();
    static bool GetPadButton(PadButton button);
    static bool GetPadButtonDown(PadButton button);
    static bool GetPadButtonUp(PadButton button);
    static float GetPadAxis(PadAxis axis);
    // While a modal screen of the platform is open (the games service's
    // achievements screen, the rating dialog) the game sees no touches and no
    // mouse buttons; the modal screen reads the devices through source().
    static void SetPointersBlocked(bool blocked);
    static bool pointersBlocked();

    // Engine side: the state the accessors read (set by the input system).
    static void SetSource(const InputState* state);
    static const InputState* source();
};

}  // namespace platform
