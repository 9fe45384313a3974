#pragma once

#include <vector>

#include "GameRunner.h"

// Plays many lines at once on `jobs` worker threads, each starting one game
// process at a time. Outcomes come back in the order of the lines, whatever
// order the runs finished in.
class SimulationPool {
public:
    SimulationPool(const GameRunner& runner, int jobs) : runner_(runner), jobs_(jobs < 1 ? 1 : jobs) {}

    std::vector<Outcome> PlayAll(const std::vector<Line>& lines);
    Outcome Play(const Line& line) { return PlayAll({line}).front(); }
    long simulations() const { return simulations_; }
    int jobs() const { return jobs_; }

private:
    const GameRunner& runner_;
    int jobs_;
    long simulations_ = 0;
};
