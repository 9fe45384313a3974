#pragma once

#include <span>

namespace platform {

// Force acts over one physics step (Δv = F·dt/m); Impulse changes the velocity at once (Δv = I/m).
enum class ForceMode2D { Force, Impulse };

inline std::span<const char* const> EnumNames(ForceMode2D) {
    static constexpr const char* kNames[] = {"Force", "Impulse"};
    return kNames;
}

}  // namespace platform
