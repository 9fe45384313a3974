#pragma once

#include "platform/engine/EnumNames.h"

namespace platform {

// Force acts over one physics step (Δv = F·dt/m); Impulse changes the velocity at once (Δv = I/m).
enum class ForceMode2D { Force, Impulse };

CF_ENUM_NAMES(ForceMode2D, "Force", "Impulse")

}  // namespace platform
