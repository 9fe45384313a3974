#pragma once

#include <vector>

#include "GameRunner.h"

// Plays many lines at once, `jobs` game processes at a time. By default lines
// with shots branch (BranchPlayer: the shared prefix is played once per group
// and every line goes on in a forked copy); with `fresh` every line is a fresh
// run of the whole line in its own process, on `jobs` worker threads (the
// slow way, kept to check the fast one against). Outcomes come back in the
// order of the lines, whatever order the runs finished in.
class SimulationPool {
public:
    SimulationPool(const GameRunner& runner, int jobs, bool fresh = false)
        : runner_(runner), jobs_(jobs < 1 ? 1 : jobs), fresh_(fresh) {}

    std::vector<Outcome> PlayAll(const std::vector<Line>& lines);
    Outcome Play(const Line& line) { return PlayAll({line}).front(); }
    long simulations() const { return simulations_; }
    int jobs() const { return jobs_; }

private:
    std::vector<Outcome> PlayFresh(const std::vector<Line>& lines);

    const GameRunner& runner_;
    int jobs_;
    bool fresh_;
    long simulations_ = 0;
};
