#pragma once

#include <cstdint>

#include "platform/engine/Vector2.h"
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
    FocusLost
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
    static InputEvent Wheel(Vector2 delta) {
        InputEvent e;
        e.type = InputEventType::Wheel;
        e.source = PointerSource::Mouse;
        e.wheel = delta;
        return e;
    }
};

}  // namespace platform
