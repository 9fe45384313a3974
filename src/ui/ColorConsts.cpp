/*
 * Gives the menu colours their names, ordered by enum value.
 */
#include "ui/ColorConsts.h"

std::span<const char* const> EnumNames(ColorConsts::MenuColor) {
    static const char* const names[] = {"light", "medium", "dark", "bluish"};
    return names;
}
