#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>

namespace platform {

namespace {

constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",    "Space",    "Return",    "Escape",     "Backspace", "Tab",       "LeftControl", "RightControl",
    "LeftAlt", "RightAlt", "LeftShift", "RightShift", "UpArrow",   "DownArrow", "LeftArrow",   "RightArrow",
    "F1",      "F2",       "F3",        "F4",         "F5",        "F6",        "F7",          "F8",
    "F9",      "F10",      "F11",       "F12",        "A",         "B",         "C",           "D",
    "E",       "F",        "G",         "H",          "I",         "J",         "K",           "L",
    "M",       "N",        "O",         "P",          "Q",         "R",         "S",           "T",
    "U",       "V",        "W",         "X",          "Y",         "Z",         "Alpha0",      "Alpha1",
    "Alpha2",  "Alpha3",   "Alpha4",    "Alpha5",     "Alpha6",    "Alpha7",    "Alpha8",      "Alpha9",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view{"None"};
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (size_t i = 1; i < kNames.size(); ++i)
        if (SameIgnoringCase(kNames[i], name))
            return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace platform
