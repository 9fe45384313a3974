// The flight controller's share of the main thread: a frame while the golfer
// flies against a frame while he stands, and a whole request on a grid of hole
// size (copy, worker, polls) until he takes off.
#include <benchmark/benchmark.h>

#include <cmath>
#include <thread>
#include <vector>

#include "flight/AdvanceFlyingGrid.h"
#include "flight/FlyingController.h"
#include "FlightBenchGrid.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

constexpr float kFrame = 1.0f / 60;
using flightbench::Grid300;

struct Hole {
    platform::Engine engine;
    FlyingController* flight = nullptr;
    platform::GameObject* golfer = nullptr;

    Hole() {
        platform::GameObject* grid = platform::GameObject::Create("FlyingGrid");
        grid->SetActive(false);
        grid->AddComponent<AdvanceFlyingGrid>()->nodes = Grid300();
        grid->SetActive(true);
        golfer = platform::GameObject::Create("Golfer");
        golfer->SetActive(false);
        platform::GameObject* body = platform::GameObject::Create("Body");
        body->transform()->SetParent(golfer->transform(), false);
        flight = golfer->AddComponent<FlyingController>();
        flight->animationGO = body;
        golfer->SetActive(true);
    }

    // Corner to corner, 36 nodes on the route; true once he has taken off.
    void Request(bool& flying) {
        golfer->transform()->SetPosition({-1, -1, 0});
        flight->FlyTo(
            {30, 18}, [&flying] { flying = true; }, [&flying] { flying = false; });
    }
};

void BM_FrameStanding(benchmark::State& state) {
    Hole hole;
    for (auto _ : state) hole.engine.Frame(kFrame);
}
BENCHMARK(BM_FrameStanding)->Unit(benchmark::kNanosecond);

// A frame with the flight routine stepping the golfer along the curve.
void BM_FrameFlying(benchmark::State& state) {
    Hole hole;
    bool flying = false;
    for (auto _ : state) {
        if (!flying && !hole.flight->IsSearching()) {
            state.PauseTiming();
            hole.Request(flying);
            while (!hole.flight->pathFindingJob()->IsDone()) std::this_thread::yield();
            state.ResumeTiming();
        }
        hole.engine.Frame(kFrame);
    }
}
BENCHMARK(BM_FrameFlying)->Unit(benchmark::kNanosecond);

// FlyTo to take-off: graph copy, worker thread, search, one poll per yield.
void BM_RequestToTakeOff(benchmark::State& state) {
    Hole hole;
    size_t route = 0;
    for (auto _ : state) {
        bool flying = false;
        hole.Request(flying);
        while (!flying) {
            if (const AdvancePathFindingJob* job = hole.flight->pathFindingJob())
                while (!job->IsDone()) std::this_thread::yield();
            hole.engine.Frame(kFrame);
        }
        route = hole.flight->path.size();
        hole.flight->ResetState();
    }
    state.counters["route_nodes"] = static_cast<double>(route);
}
BENCHMARK(BM_RequestToTakeOff)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
