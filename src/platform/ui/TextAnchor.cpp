/*
 * Hands out the names of the nine text anchors, listed in the same order as the enum's values.
 */
#include "platform/ui/TextAnchor.h"

namespace platform {

namespace {
constexpr const char* kNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

std::span<const char* const> EnumNames(TextAnchor) {
    return kNames;
}

}  // namespace platform
