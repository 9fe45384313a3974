#pragma once

#include <cstdint>

#include "platform/engine/EnumNames.h"

// The ambience bed of a level; each sets the ambience event's "Atmos 1-6".
enum class AthmosSoundType : int32_t { Dogs = 0, Crows = 1, CrowsNBirds = 2, Thunder = 3, Regular = 4, Loading = 5 };
CF_ENUM_NAMES(AthmosSoundType, "Dogs", "Crows", "CrowsNBirds", "Thunder", "Regular", "Loading")
