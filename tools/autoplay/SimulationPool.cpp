#include "SimulationPool.h"

#include <algorithm>
#include <atomic>
#include <thread>

std::vector<Outcome> SimulationPool::PlayAll(const std::vector<Line>& lines) {
    std::vector<Outcome> outcomes(lines.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < lines.size(); i = next++) outcomes[i] = runner_.Play(lines[i]);
    };
    const size_t threads = std::min(lines.size(), static_cast<size_t>(jobs_));
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    simulations_ += static_cast<long>(lines.size());
    return outcomes;
}
