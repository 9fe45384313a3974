/*
 * Gives scripts one shared spelling for each object tag. The constants are plain character
 * pointers, so == between two of them compares addresses, not text; one side has to be a string
 * type for a comparison by content.
 */
#pragma once

// The object tags scripts compare with the tag of what the ball touched.
class Tags {
public:
    static constexpr const char* TANK = "Tank";
    static constexpr const char* BALL = "Ball";
    static constexpr const char* METALCONTAINER = "MetalContainer";
    static constexpr const char* DUMPSTER = "Dumpster";
    static constexpr const char* SAND = "Sand";
    static constexpr const char* WATER = "Water";
    static constexpr const char* WINDOW = "Window";
    static constexpr const char* ELEVATOR = "Elevator";
    static constexpr const char* ELEVATORHAZARD = "ElevatorHazard";
    static constexpr const char* FIRE = "Fire";
    // The value has the same unusual spelling as the constant; changing it here alone would break
    // the match with objects tagged this way.
    static constexpr const char* TOXICGOOE = "ToxicGooe";
    static constexpr const char* HOLE = "Hole";
    static constexpr const char* HOLE_WC = "HoleWC";
    static constexpr const char* GROUND = "Ground";
    static constexpr const char* BALCONYFENCE = "BalconyFence";
    static constexpr const char* FLAGTOP = "FlagTop";
    static constexpr const char* REDCAR = "RedCar";
    static constexpr const char* BARREL = "Barrel";
    static constexpr const char* BILBOARD = "Bilboard";
    static constexpr const char* BOX = "Box";
    static constexpr const char* PIPE = "Pipe";
    static constexpr const char* PITCHED_BALCONY_HIT = "PitchedBalconyHit";
};
