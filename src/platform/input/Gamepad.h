#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Game-controller buttons and axes in the standard layout (SDL's game-controller mapping), named by
// position: A is the bottom face button, B the right one.
enum class PadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight, Count };
// Sticks give -1..1 with y > 0 up; triggers give 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

// Names as input scripts write them ("A", "DPadLeft", "LeftX", "TriggerRight"); case-insensitive parse.
std::string_view PadButtonName(PadButton b);
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::string_view PadAxisName(PadAxis a);
std::optional<PadAxis> PadAxisFromName(std::string_view name);

}  // namespace platform
