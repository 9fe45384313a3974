/*
 * Translates controller buttons and axes to their script names and back, through two tables
 * indexed by enum value. The tables must therefore keep the order of the enums in Gamepad.h; one
 * with too few entries would still compile and leave empty names at its end.
 */
#include "platform/input/Gamepad.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {

namespace {

constexpr std::array<std::string_view, static_cast<size_t>(PadButton::Count)> kButtons = {
    "A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft",
    "DPadRight"};
constexpr std::array<std::string_view, static_cast<size_t>(PadAxis::Count)> kAxes = {
    "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};

// The casts to unsigned char are needed because tolower is undefined for a negative char.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

template <typename E, size_t N>
std::optional<E> Find(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (SameName(names[i], name)) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

std::string_view PadButtonName(PadButton b) {
    const auto i = static_cast<size_t>(b);
    // Count and values outside the enum give "None", a name the parsers do not accept.
    return i < kButtons.size() ? kButtons[i] : "None";
}

std::optional<PadButton> PadButtonFromName(std::string_view name) { return Find<PadButton>(kButtons, name); }

std::string_view PadAxisName(PadAxis a) {
    const auto i = static_cast<size_t>(a);
    return i < kAxes.size() ? kAxes[i] : "None";
}

std::optional<PadAxis> PadAxisFromName(std::string_view name) { return Find<PadAxis>(kAxes, name); }

}  // namespace platform
