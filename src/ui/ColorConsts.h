/*
 * Holds the interface colours as compile-time constants and the numbering of the menu background
 * colours.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/engine/Color.h"

// The interface's fixed palette (exact 8-bit values).
struct ColorConsts {
    static constexpr platform::Color darkBlue = platform::Color::FromBytes(11, 21, 35);
    static constexpr platform::Color lightBlue = platform::Color::FromBytes(106, 169, 189);
    static constexpr platform::Color darkOrange = platform::Color::FromBytes(206, 124, 55);
    static constexpr platform::Color darkWhite = platform::Color::FromBytes(244, 244, 244);
    static constexpr platform::Color lightGray = platform::Color::FromBytes(91, 91, 91);

    // Index into the menu's background colours.
    enum class MenuColor : int32_t { light = 0, medium = 1, dark = 2, bluish = 3 };
};

// The argument only picks the overload by its type. The names returned must stay in the order of
// the enum's values, starting at 0.
std::span<const char* const> EnumNames(ColorConsts::MenuColor);
