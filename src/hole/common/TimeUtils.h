#pragma once

#include <string>

// Clock texts for the interface and the radio.
class TimeUtils {
public:
    // "mm:ss" with at least two digits of minutes: 75 -> "01:15", 6000 -> "100:00".
    static std::string ConvertToMinSec(int seconds);
    // "hh:mm:ss": 3725 -> "01:02:05".
    static std::string ConvertToHourMinSec(int seconds);
};
