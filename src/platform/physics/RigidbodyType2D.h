#pragma once

#include <span>

namespace platform {

// How a body moves: Dynamic bodies are simulated, Kinematic ones move only by
// velocity or by code, Static ones never move.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

inline std::span<const char* const> EnumNames(RigidbodyType2D) {
    static constexpr const char* kNames[] = {"Dynamic", "Kinematic", "Static"};
    return kNames;
}

}  // namespace platform
