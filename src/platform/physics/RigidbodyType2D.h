#pragma once

#include "platform/engine/EnumNames.h"

namespace platform {

// How a body moves: Dynamic bodies are simulated, Kinematic ones move only by
// velocity or by code, Static ones never move.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

CF_ENUM_NAMES(RigidbodyType2D, "Dynamic", "Kinematic", "Static")

}  // namespace platform
