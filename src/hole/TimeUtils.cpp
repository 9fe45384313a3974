#include "hole/TimeUtils.h"

namespace {

// The "00" pattern: at least two digits, a sign in front of negative values.
std::string TwoDigits(int value) {
    if (value < 0)
        return "-" + TwoDigits(-value);
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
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
