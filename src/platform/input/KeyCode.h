#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Keys the game and its diagnostics read. Letters and digits follow the key's
// label (the layout's key code), not its physical position.
enum class KeyCode {
    None = 0,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    LeftShift,
    RightShift,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};

// The key's name as input scripts write it ("Space", "LeftControl", "F1", "R", "Alpha1").
std::string_view KeyCodeName(KeyCode key);
// The key of that name (case-insensitive); nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace platform
