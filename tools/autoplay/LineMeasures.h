#pragma once

#include "Shot.h"
#include "SimulationPool.h"

// How hard a found line is to play: for each of its shots, how far its angle
// and its power may be off (the rest of the line unchanged) and still give the
// same strokes; and how many first strokes around the line's first shot hole
// out at once.
class LineMeasures {
public:
    struct Windows {
        double degrees = 0.0;  // the narrowest shot's window, lowest to highest good angle
        double power = 0.0;    // the same for power, as a fraction of full power
    };

    explicit LineMeasures(SimulationPool& pool) : pool_(pool) {}

    // Windows are measured in steps (0.1 degree and 0.0025 power at the
    // finest), so they are lower bounds at that resolution; 0 means the line
    // holds only exactly as found.
    Windows AimWindows(const Line& line, int strokes);
    // The share of first strokes on a 7 x 7 grid (2 degrees and 0.02 power
    // apart) around `first` that hole out.
    double HoleInOneShare(const Shot& first);

private:
    SimulationPool& pool_;
};
