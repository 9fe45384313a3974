/*
 * Ties each sound's number to its text name, so that code can use the value while scenes and the
 * bank use the name. The enumeration, kSoundTypeCount and the names array describe one list three
 * times and must change together. EnumNames hands out the whole array and SoundTypeName picks one
 * entry from it after a range check.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Every short sound of the game, by name. The values are stable (saved
// scenes and the sound bank's manifest use them); the sound bank has one clip
// per value, named exactly as the value.
enum class SoundType : int32_t {
    // Counting starts at 0 and each line adds one, which makes MenuButton2 16. Inserting or
    // removing a line shifts all values after it, so stored numbers would then mean other sounds.
    RurevBreathe,
    RurevBallHit,
    RurevBallSwingStrong,
    RurevFlightTakeOff,
    RurevFlightFlyingLoop,
    RurevFlightLanding,
    RurevBallPowerLow,
    RurevBallPowerMed,
    RurevBallPowerHigh,
    HazardSand,
    HazardWater,
    BallInHole,
    Ambient1,
    Ambient2,
    Ambient3,
    MenuButton1,
    MenuButton2,
    MenuButton3,
    MenuButton4,
    RurevBallPrepareToHit,
    RurevBallSwingPut,
    CowEatsBall,
    BallEntersPipe,
    BallHitPipe,
    WindowShatter,
    BallRollsPipe,
    WaterSplashDouble,
    WaterSplashSingle,
    RurevWalkingLoop,
    SandSplash,
    WindowHitBounce,
    TankHit,
    // Spellings such as this one are part of the clip name and must match the string in the array
    // below.
    HazardElectricty,
    MetalContanerHit,
    DumpsterHit,
    CheerAnimation,
    AngryAnimation,
    OctopusEatsBall,
    ToxicSplash,
    BallHitGround,
    BallHitBallcony,
    BallRollsInPipe,
    AngryAnimation1,
    AngryAnimation2,
    AngryAnimation3,
    RedCarHit,
    BarrelHit,
    BoyRunning,
    BallHitsBilboard,
    BallHitsCardboard,
    BallLandsInToiled,
    CowMooEarFlick,
    ElevatorNoise,
    Monster2Slurp,
};

// Also the size of the names array. If it is raised without adding a string, the last entry is a
// null pointer rather than a compile error.
inline constexpr size_t kSoundTypeCount = 54;

// Names by value (index = value), as scene files and the sound bank write them.
inline std::span<const char* const> EnumNames(SoundType) {
    // Static storage keeps the array alive after the return; the span only points at it.
    static constexpr std::array<const char*, kSoundTypeCount> names = {
        "RurevBreathe",
        "RurevBallHit",
        "RurevBallSwingStrong",
        "RurevFlightTakeOff",
        "RurevFlightFlyingLoop",
        "RurevFlightLanding",
        "RurevBallPowerLow",
        "RurevBallPowerMed",
        "RurevBallPowerHigh",
        "HazardSand",
        "HazardWater",
        "BallInHole",
        "Ambient1",
        "Ambient2",
        "Ambient3",
        "MenuButton1",
        "MenuButton2",
        "MenuButton3",
        "MenuButton4",
        "RurevBallPrepareToHit",
        "RurevBallSwingPut",
        "CowEatsBall",
        "BallEntersPipe",
        "BallHitPipe",
        "WindowShatter",
        "BallRollsPipe",
        "WaterSplashDouble",
        "WaterSplashSingle",
        "RurevWalkingLoop",
        "SandSplash",
        "WindowHitBounce",
        "TankHit",
        "HazardElectricty",
        "MetalContanerHit",
        "DumpsterHit",
        "CheerAnimation",
        "AngryAnimation",
        "OctopusEatsBall",
        "ToxicSplash",
        "BallHitGround",
        "BallHitBallcony",
        "BallRollsInPipe",
        "AngryAnimation1",
        "AngryAnimation2",
        "AngryAnimation3",
        "RedCarHit",
        "BarrelHit",
        "BoyRunning",
        "BallHitsBilboard",
        "BallHitsCardboard",
        "BallLandsInToiled",
        "CowMooEarFlick",
        "ElevatorNoise",
        "Monster2Slurp",
    };
    // Compares the count with the last enumerator named here, so a value added after Monster2Slurp
    // must be put in this line as well.
    static_assert(names.size() == static_cast<size_t>(SoundType::Monster2Slurp) + 1);
    return names;
}

// The value's name; "" for a value outside the enumeration.
inline const char* SoundTypeName(SoundType type) {
    // A negative value turns into a very large index, so the single upper check below rejects it
    // too.
    const auto index = static_cast<size_t>(type);
    std::span<const char* const> names = EnumNames(SoundType{});
    return index < names.size() ? names[index] : "";
}
