#include "hole/common/TimeUtils.h"

#include <cstdio>

namespace {

// The "00" pattern: at least two digits, a sign in front of negative values.
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, value < 0 ? "-%02d" : "%02d", value < 0 ? -value : value);
    return text;
}

}  // namespace

std::string TimeUtils::ConvertToMinSec(int seconds) {
    int minutes = seconds / 60;
    int rest = seconds % 60;
    return TwoDigits(minutes) + ":" + TwoDigits(rest);
}

std::string TimeUtils::ConvertToHourMinSec(int seconds) {
    int hours = seconds / 3600;
    int minutes = seconds / 60 - hours * 60;
    int rest = seconds % 60;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(rest);
}
