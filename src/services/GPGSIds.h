/*
 * Names the achievement identifier strings as compile-time constants, so that code can refer to an
 * achievement by name; the class has no state and no behaviour. The strings are opaque keys and
 * must match the registered ones character for character.
 */
#pragma once

// The games service's identifiers of the game's achievements, as registered
// with the service (assets/data/games-service.json holds the same list).
class GPGSIds {
public:
    static constexpr const char* achievement_first_hole = "CgkIY2luZGVyEAIQ01";
    static constexpr const char* achievement_no_worries_it_happens = "CgkIY2luZGVyEAIQ02";
    static constexpr const char* achievement_1st_par = "CgkIY2luZGVyEAIQ03";
    static constexpr const char* achievement_5th_par = "CgkIY2luZGVyEAIQ04";
    static constexpr const char* achievement_10th_par = "CgkIY2luZGVyEAIQ05";
    static constexpr const char* achievement_15th_par = "CgkIY2luZGVyEAIQ06";
    static constexpr const char* achievement_20th_par = "CgkIY2luZGVyEAIQ07";
    static constexpr const char* achievement_25th_par = "CgkIY2luZGVyEAIQ08";
    // The par series goes 1, 5, 10, 15, 20, 25 and then 29, so the last step is four, not five.
    static constexpr const char* achievement_29th_par = "CgkIY2luZGVyEAIQ09";
    static constexpr const char* achievement_moo = "CgkIY2luZGVyEAIQ10";
    static constexpr const char* achievement_only_art_remains = "CgkIY2luZGVyEAIQ11";
    static constexpr const char* achievement_sisyphus = "CgkIY2luZGVyEAIQ12";
    static constexpr const char* achievement_hoop = "CgkIY2luZGVyEAIQ13";
    static constexpr const char* achievement_overrated_artist = "CgkIY2luZGVyEAIQ14";
};
