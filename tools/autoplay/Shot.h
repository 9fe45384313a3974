#pragma once

#include <cmath>
#include <string>
#include <vector>

// One stroke as the game's shot step takes it: the direction in degrees
// (0 right, 90 up) and the power as a fraction of full power.
struct Shot {
    double angle = 0.0;
    double power = 0.0;
};

using Line = std::vector<Shot>;

// What a headless run of a line left behind, read from its report when the
// line's last stroke had ended.
struct Outcome {
    bool ok = false;  // the run went through and wrote its report
    std::string error;
    bool holed = false;
    int strokes = 0;
    double x = 0.0;  // the ball
    double y = 0.0;
    double cupX = 0.0;
    double cupY = 0.0;
    // How much a ball lying below the cup's height is held to count that climb: 1 is the straight line; more
    // ranks a ball up level with a raised cup ahead of one under it (a lift or a ledge on the way).
    double climbWeight = 1.0;

    double distance() const {
        double dy = y - cupY;
        if (dy < 0.0)
            dy *= climbWeight;
        return std::hypot(x - cupX, dy);
    }
};
