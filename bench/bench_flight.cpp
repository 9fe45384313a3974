// Route search on a flying grid of hole size: 300 nodes, about 4 neighbours each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "flight/AdvanceNode.h"
#include "flight/AdvancePathFindingJob.h"
#include "FlightBenchGrid.h"

namespace {

using flightbench::Grid300;

// Runs the worker's body on the calling thread.
class InlineSearch : public AdvancePathFindingJob {
public:
    using AdvancePathFindingJob::AdvancePathFindingJob;
    void Prepare(const AdvanceNode& start, const AdvanceNode& goal) { PrepareSearch(start, goal); }
    void Search() { CalculatePath(); }
};

// Keeps its worker searching until it is destroyed, so a poll always meets a
// search in progress.
class EndlessSearch : public AdvancePathFindingJob {
public:
    using AdvancePathFindingJob::AdvancePathFindingJob;
    ~EndlessSearch() override { StopAndJoin(); }

protected:
    void ThreadFunction() override {
        while (!StopRequested()) CalculatePath();
    }
};

// The whole request as the flight controller makes it: copy, thread, search, polls.
void BM_SearchOnWorker(benchmark::State& state) {
    const std::vector<AdvanceNode> grid = Grid300();
    size_t route = 0;
    for (auto _ : state) {
        AdvancePathFindingJob job(grid);
        job.FindPathAsync(grid.front(), grid.back());
        while (!job.Update()) std::this_thread::yield();
        route = job.path().size();
    }
    state.counters["route_nodes"] = static_cast<double>(route);
}
BENCHMARK(BM_SearchOnWorker)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The A* search and route alone, corner to corner.
void BM_SearchAlone(benchmark::State& state) {
    const std::vector<AdvanceNode> grid = Grid300();
    InlineSearch job(grid);
    job.Prepare(grid.front(), grid.back());
    for (auto _ : state) job.Search();
}
BENCHMARK(BM_SearchAlone)->Unit(benchmark::kMicrosecond);

// The main thread's share of every frame while a search runs: one poll.
void BM_PollWhileSearching(benchmark::State& state) {
    const std::vector<AdvanceNode> grid = Grid300();
    EndlessSearch job(grid);
    job.FindPathAsync(grid.front(), grid.back());
    for (auto _ : state) benchmark::DoNotOptimize(job.Update());
}
BENCHMARK(BM_PollWhileSearching)->Unit(benchmark::kNanosecond);

// Main-thread cost of FlyTo's job creation (the graph copy) alone.
void BM_CopyGraph(benchmark::State& state) {
    const std::vector<AdvanceNode> grid = Grid300();
    for (auto _ : state) {
        AdvancePathFindingJob job(grid);
        benchmark::DoNotOptimize(&job);
    }
}
BENCHMARK(BM_CopyGraph)->Unit(benchmark::kMicrosecond);

// Main-thread cost of starting a search and forgetting it at once (a second
// FlyTo, a hole restart): copy, thread start, stop and join.
void BM_StartAndForget(benchmark::State& state) {
    const std::vector<AdvanceNode> grid = Grid300();
    for (auto _ : state) {
        auto job = std::make_unique<AdvancePathFindingJob>(grid);
        job->FindPathAsync(grid.front(), grid.back());
        job.reset();
    }
}
BENCHMARK(BM_StartAndForget)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
