#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EnumNames.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

// Small shared helpers: screen and world points, enum names, UTF-8 bytes, and
// the intro switch for returning players.
class Utils {
public:
    // The play-plane point (z = 0) under a screen point (pixels, origin
    // bottom-left), through the main camera. The origin when there is no camera.
    static platform::Vector3 WorldCordinates(platform::Vector2 screenPoint);
    // A world point in screen pixels through the main camera. The origin when
    // there is no camera.
    static platform::Vector3 WorldToCanvas(platform::Vector3 worldPoint);

    // The enumeration value whose name is exactly `text`; none when no value has
    // that name. T's names come from CF_ENUM_NAMES (platform/engine/EnumNames.h).
    template <platform::NamedEnum T>
    static std::optional<T> ParseEnum(std::string_view text) {
        return platform::ParseEnumName<T>(text);
    }

    // UTF-8 encoding and decoding of saved data.
    static std::vector<uint8_t> ToBytes(const std::string& text);
    static std::string FromBytes(const std::vector<uint8_t>& bytes);

    // Switches the intro off for a player who already finished the first hole
    // but never had the intro setting written.
    static void TurnOffIntroIfNecesarry();
};
