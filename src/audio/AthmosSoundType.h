#pragma once

#include <array>
#include <cstdint>
#include <span>

// The ambience bed of a level; each sets the ambience event's "Atmos 1-6".
enum class AthmosSoundType : int32_t { Dogs = 0, Crows = 1, CrowsNBirds = 2, Thunder = 3, Regular = 4, Loading = 5 };

inline std::span<const char* const> EnumNames(AthmosSoundType) {
    static constexpr std::array<const char*, 6> names = {"Dogs",    "Crows",   "CrowsNBirds",
                                                         "Thunder", "Regular", "Loading"};
    return names;
}
