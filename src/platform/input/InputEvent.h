#pragma once

#include <cstdint>

#include "platform/engine/Vector2.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace platform {

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    Wheel,
    KeyDown,
    KeyUp,
    FocusLost,
    // Game controllers: all connected pads act as one.
    PadButtonDown,
    PadButtonUp,
    PadAxisMotion,
    PadAdded,
    PadRemoved,
    // The application goes to the background / comes back (input scripts);
    // the input system hands them to the engine's pause messages.
    AppPause,
    AppResume
};

enum class PointerSource { Touch, Mouse };

// A device event in the input queue, from SDL or from an input script.
// Positions are screen pixels, origin bottom-left.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    PointerSource source = PointerSource::Touch;
    // The device's finger id for touches; the button for the mouse (0 left,
    // 1 right, 2 middle; ignored by PointerMove).
    int64_t id = 0;
    Vector2 position;
    Vector2 wheel;
    KeyCode key = KeyCode::None;
    PadButton padButton = PadButton::A;
    PadAxis padAxis = PadAxis::LeftX;
    float value = 0.0f;  // the axis position

    static InputEvent Touch(InputEventType type, int64_t finger, Vector2 position) {
        InputEvent e;
        e.type = type;
        e.source = PointerSource::Touch;
        e.id = finger;
        e.position = position;
        return e;
    }
    static InputEvent Mouse(InputEventType type, int button, Vector2 position) {
        InputEvent e;
        e.type = type;
        e.source = PointerSource::Mouse;
        e.id = button;
        e.position = position;
        return e;
    }
    static InputEvent Key(InputEventType type, KeyCode key) {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    static InputEvent Pad(InputEventType type, PadButton button) {
        InputEvent e;
        e.type = type;
        e.padButton = button;
        return e;
    }
    static InputEvent Axis(PadAxis axis, float value) {
        InputEvent e;
        e.type = InputEventType::PadAxisMotion;
        e.padAxis = axis;
        e.value = value;
        return e;
    }
    static InputEvent PadConnection(bool added) {
        InputEvent e;
        e.type = added ? InputEventType::PadAdded : InputEventType::PadRemoved;
        return e;
    }
    static InputEvent Wheel(Vector2 delta) {
        InputEvent e;
        e.type = InputEventType::Wheel;
        e.source = PointerSource::Mouse;
        e.wheel = delta;
        return e;
    }
};

}  // namespace platform
