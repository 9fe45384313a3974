/*
 * Holds a float RGBA colour and builds it from bytes, hex text or a blend of two colours, with no
 * clamping of the channels.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Linear 0..1 colour with alpha.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Compares the floats exactly, so a colour that went through arithmetic may differ from the
    // same one written out.
    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        // t is not clamped: 0 gives x, 1 gives y, and a channel going from 0 to 1 reaches 1.5 at t
        // = 1.5.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#rrggbb" or "#rrggbbaa"; nothing when the text is not such a colour.
    static std::optional<Color> FromHex(std::string_view hex) {
        // The '#' is optional; a lone "#" leaves no digits and fails the length test.
        if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 255, so the six-digit form is opaque.
        uint8_t bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            int value = 0;
            for (size_t k = 0; k < 2; ++k) {
                char c = hex[i * 2 + k];
                int d = (c >= '0' && c <= '9') ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
                if (d < 0) return std::nullopt;
                // The first digit is the high one: "80" gives 8, then 8 * 16 + 0 = 128.
                value = value * 16 + d;
            }
            bytes[i] = static_cast<uint8_t>(value);
        }
        return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace platform
