/*
 * Plays a batch of lines and puts the outcomes back at their lines' indexes. PlayAll counts the
 * batch, then passes it to PlayFresh or sorts it: empty lines run at once, one after another, and
 * the rest go to a BranchPlayer together.
 */
#include "SimulationPool.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "BranchPlayer.h"

std::vector<Outcome> SimulationPool::PlayAll(const std::vector<Line>& lines) {
    simulations_ += static_cast<long>(lines.size());
    if (fresh_)
        return PlayFresh(lines);
    // The tee has no shot to branch at: it is a fresh run.
    std::vector<Line> branching;
    // Holds the original index of each line in branching, as skipped empty lines shift the
    // positions.
    std::vector<size_t> where;
    std::vector<Outcome> outcomes(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            outcomes[i] = runner_.Play(lines[i]);
            continue;
        }
        branching.push_back(lines[i]);
        where.push_back(i);
    }
    std::vector<Outcome> played = BranchPlayer(runner_, jobs_).PlayAll(branching);
    for (size_t k = 0; k < where.size(); ++k) outcomes[where[k]] = std::move(played[k]);
    return outcomes;
}

std::vector<Outcome> SimulationPool::PlayFresh(const std::vector<Line>& lines) {
    std::vector<Outcome> outcomes(lines.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < lines.size(); i = next++) outcomes[i] = runner_.Play(lines[i]);
    };
    const size_t threads = std::min(lines.size(), static_cast<size_t>(jobs_));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 5 lines with 8 jobs start 4 threads.
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return outcomes;
}
