#pragma once

#include <vector>

#include "GameRunner.h"

// Plays many lines by branching: the lines that share all but their last shot
// share one game process (a branch server), which plays that prefix once and
// forks a copy of itself per line at the next shot; the copy plays the last
// shot and reports. A line that shares its prefix with no other branches
// earlier, where it does share one (at the latest at the tee), and its copy
// plays the shots from there. At most `jobs` copies run at once, over all servers. What
// a copy reports is what a fresh run of the whole line reports: the copy
// starts in the very frame and state a fresh run reaches there.
class BranchPlayer {
public:
    BranchPlayer(const GameRunner& runner, int jobs) : runner_(runner), jobs_(jobs < 1 ? 1 : jobs) {}

    // Every line must hold at least one shot. Outcomes in the order of the lines.
    std::vector<Outcome> PlayAll(const std::vector<Line>& lines);

private:
    const GameRunner& runner_;
    int jobs_;
};
