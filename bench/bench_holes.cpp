// The real holes, headless: the scripted play's speed against real time, a
// frame against a bare Box2D step of the same bodies, the scene load, and the
// cost of unloading many colliders.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <memory>
#include <iterator>
#include <numeric>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define CF_HAVE_CALLGRIND 1
#endif

#include "support/HoleSession.h"
#include "support/LevelList.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progression/GamePrefManager.h"

// The hole sessions are the tests' own.
namespace bench = holetest;

namespace {

// Every hole of the shipped level list that has a script, as the course test
// plays it: its place in the list and as many frames as the course test gives
// its script (1500, and 1400 more per step).
struct BenchHole {
    std::string scene;
    int level = 0;
    int frames = 0;
    bench::HoleInfo info() const { return {scene.c_str(), level, frames}; }
};

const std::vector<BenchHole>& ScriptedHoles() {
    static const std::vector<BenchHole> holes = [] {
        std::vector<BenchHole> found;
        const std::vector<std::string> list = ShippedLevelList();
        for (size_t i = 0; i < list.size(); ++i) {
            std::ifstream in(std::string(CF_TEST_FIXTURES) + "/" + list[i] + "_play.json");
            nlohmann::json script = nlohmann::json::parse(in, nullptr, false);
            if (script.is_discarded() || !script.contains("steps")) continue;
            const int steps = static_cast<int>(script["steps"].size());
            found.push_back({list[i], static_cast<int>(i), 1500 + 1400 * steps});
        }
        return found;
    }();
    return holes;
}

const BenchHole& HoleAt(const benchmark::State& state) {
    return ScriptedHoles()[static_cast<size_t>(state.range(0))];
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Frames timed one by one; frames that load a scene are kept apart so the
// steady figure is the play alone.
struct PlayTimes {
    double steadySeconds = 0.0;
    int steadyFrames = 0;
    double loadSeconds = 0.0;
    int loadFrames = 0;
    double cpuSeconds = 0.0;  // this thread's CPU time over all frames
};

// On a shared machine wall time also counts the time other processes had the
// core; the thread's own CPU time does not.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

template <class PerFrame>
PlayTimes PlayHole(bench::HoleSession& s, const bench::HoleInfo& hole, PerFrame&& perFrame) {
    PlayTimes t;
    const double cpuStart = ThreadCpuSeconds();
    for (int i = 0; i < hole.frames; ++i) {
        const std::string before = s.engine().sceneName();
        auto a = Clock::now();
        s.Frame();
        auto b = Clock::now();
        if (s.engine().sceneName() != before) {
            t.loadSeconds += Seconds(a, b);
            ++t.loadFrames;
            continue;
        }
        t.steadySeconds += Seconds(a, b);
        ++t.steadyFrames;
        perFrame(i);
    }
    t.cpuSeconds = ThreadCpuSeconds() - cpuStart;
    return t;
}

// One untimed play of the hole, so that the timed ones meet the clip, file and
// rig caches as a game that has played the hole before does (the first play
// in a process decodes the hole's sound clips, about a quarter of a second).
void WarmUp(const bench::HoleInfo& hole) {
    bench::HoleSession s(hole.level, bench::PlayScript(hole));
    s.Load("Start");
    for (int i = 0; i < hole.frames; ++i) s.Frame();
}

// The whole scripted play of a hole from the start scene, as the course test runs it.
void BM_HolePlay(benchmark::State& state) {
    const bench::HoleInfo hole = HoleAt(state).info();
    WarmUp(hole);
    double steady = 0.0, all = 0.0, cpu = 0.0;
    int steadyFrames = 0, frames = 0, strokes = 0, strokesFirst = -1;
    bool sameStrokes = true;
    for (auto _ : state) {
        bench::HoleSession s(hole.level, bench::PlayScript(hole));
        s.Load("Start");
        PlayTimes t = PlayHole(s, hole, [](int) {});
        state.SetIterationTime(t.steadySeconds + t.loadSeconds);
        steady += t.steadySeconds;
        all += t.steadySeconds + t.loadSeconds;
        cpu += t.cpuSeconds;
        steadyFrames += t.steadyFrames;
        frames += t.steadyFrames + t.loadFrames;
        strokes = GamePrefManager::GetSceneScore(hole.scene);
        if (strokesFirst < 0) strokesFirst = strokes;
        sameStrokes = sameStrokes && strokes == strokesFirst;
    }
    const double game = frames * bench::kFrameTime;
    state.counters["x_realtime"] = game / all;
    state.counters["x_realtime_cpu"] = game / cpu;
    state.counters["x_realtime_play"] = steadyFrames * bench::kFrameTime / steady;
    state.counters["steady_us"] = 1e6 * steady / steadyFrames;
    state.counters["steady_frames"] = static_cast<double>(steadyFrames) / static_cast<double>(state.iterations());
    state.counters["strokes"] = strokes;
    // 0 when two plays of the same script ended differently.
    state.counters["same_strokes"] = sameStrokes ? 1 : 0;
    state.SetLabel(hole.scene);
}

#ifdef CF_HAVE_CALLGRIND
// Instruction counts, for callgrind only (wall clock on a shared machine moves
// by far more than the changes it should show):
//   valgrind --tool=callgrind --collect-atstart=no bench_holes --benchmark_filter=BM_HoleInstructions/1
// writes two dumps: "steady", the steady frames of one scripted play (the
// frames that load a scene left out, caches warm), and "load", ten loads of
// the hole over itself. Per frame: the steady dump's total over `steady_frames`;
// the engine's own b2World::Step is in the same dump.
void BM_HoleInstructions(benchmark::State& state) {
    const bench::HoleInfo hole = HoleAt(state).info();
    if (!RUNNING_ON_VALGRIND) {
        state.SkipWithError("counts instructions under callgrind only");
        return;
    }
    // The frames that load a scene, from an untimed play (the play is deterministic).
    std::vector<bool> loads(static_cast<size_t>(hole.frames), false);
    {
        bench::HoleSession warm(hole.level, bench::PlayScript(hole));
        warm.Load("Start");
        for (int i = 0; i < hole.frames; ++i) {
            const std::string before = warm.engine().sceneName();
            warm.Frame();
            loads[static_cast<size_t>(i)] = warm.engine().sceneName() != before;
        }
    }
    int steady = 0;
    for (auto _ : state) {
        {
            bench::HoleSession s(hole.level, bench::PlayScript(hole));
            s.Load("Start");
            for (int i = 0; i < hole.frames; ++i) {
                const bool counted = !loads[static_cast<size_t>(i)];
                if (counted) CALLGRIND_TOGGLE_COLLECT;
                s.Frame();
                if (counted) CALLGRIND_TOGGLE_COLLECT;
                steady += counted ? 1 : 0;
            }
            CALLGRIND_DUMP_STATS_AT("steady");
        }
        // One session at a time: the engine and its singletons are the process's.
        bench::HoleSession l(-1);
        l.Load(hole.scene);
        for (int i = 0; i < 10; ++i) {
            l.Frame();
            CALLGRIND_TOGGLE_COLLECT;
            l.Load(hole.scene);
            CALLGRIND_TOGGLE_COLLECT;
        }
        CALLGRIND_DUMP_STATS_AT("load");
    }
    state.counters["steady_frames"] = steady;
    state.SetLabel(hole.scene);
}
#endif

// A bare Box2D world holding copies of every body and fixture of `from`, in
// the same state, without the engine's listener.
std::unique_ptr<b2World> CopyWorld(const b2World& from) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.enabled = b->IsEnabled();
        def.gravityScale = b->GetGravityScale();
        b2Body* copy = to->CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        if (b->GetType() == b2_dynamicBody) copy->SetMassData(&mass);
    }
    return to;
}

// A steady frame of the hole's play against one bare step of the same bodies:
// every 20th frame the world is copied, stepped once to make its contacts,
// and the next step timed.
void BM_HoleFrameRatio(benchmark::State& state) {
    const bench::HoleInfo hole = HoleAt(state).info();
    WarmUp(hole);
    double frameSeconds = 0.0, stepSeconds = 0.0;
    int frames = 0, steps = 0;
    for (auto _ : state) {
        bench::HoleSession s(hole.level, bench::PlayScript(hole));
        s.Load("Start");
        double bare = 0.0;
        int bareSteps = 0;
        PlayTimes t = PlayHole(s, hole, [&](int i) {
            if (i % 20 != 0) return;
            auto copy = CopyWorld(*s.physics().box2d());
            copy->Step(0.02f, 8, 3);
            auto a = Clock::now();
            copy->Step(0.02f, 8, 3);
            bare += Seconds(a, Clock::now());
            ++bareSteps;
        });
        state.SetIterationTime(t.steadySeconds);
        frameSeconds += t.steadySeconds;
        frames += t.steadyFrames;
        stepSeconds += bare;
        steps += bareSteps;
    }
    const double frame = frameSeconds / frames, step = stepSeconds / steps;
    state.counters["frame_us"] = 1e6 * frame;
    state.counters["bare_step_us"] = 1e6 * step;
    state.counters["ratio"] = frame / step;
    state.SetLabel(hole.scene);
}

// Loading a hole's scene over itself after a frame of it (the first load is
// reported apart: it also fills the parsed-file, rig and clip caches).
void BM_HoleLoad(benchmark::State& state) {
    const bench::HoleInfo hole = HoleAt(state).info();
    bench::HoleSession s(-1);
    auto a = Clock::now();
    bool ok = s.Load(hole.scene);
    const double first = Seconds(a, Clock::now());
    for (auto _ : state) {
        // The game always plays frames between two loads; without one the
        // broad phase's move buffer keeps every proxy of every load and each
        // unload scans them all.
        state.PauseTiming();
        s.Frame();
        state.ResumeTiming();
        ok = s.Load(hole.scene) && ok;
        benchmark::DoNotOptimize(ok);
    }
    state.counters["first_ms"] = 1e3 * first;
    state.counters["loaded"] = ok ? 1 : 0;
    state.SetLabel(hole.scene);
}

// N static box colliders, every fourth on its own kinematic body.
void AddColliders(int n) {
    for (int i = 0; i < n; ++i) {
        platform::GameObject* go = platform::GameObject::Create("Box");
        go->transform()->SetPosition({static_cast<float>(i % 100) * 2.0f, static_cast<float>(i / 100) * 2.0f, 0});
        if (i % 4 == 0) go->AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
        go->AddComponent<platform::BoxCollider2D>();
    }
}

void BM_AddColliders(benchmark::State& state) {
    platform::Engine engine;
    engine.AddSystem<platform::PhysicsWorld>();
    for (auto _ : state) {
        AddColliders(static_cast<int>(state.range(0)));
        engine.Frame(bench::kFrameTime);
        state.PauseTiming();
        engine.ReplaceScene("empty", {});
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AddColliders)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_UnloadColliders(benchmark::State& state) {
    platform::Engine engine;
    engine.AddSystem<platform::PhysicsWorld>();
    for (auto _ : state) {
        state.PauseTiming();
        AddColliders(static_cast<int>(state.range(0)));
        // Two frames make at least one 20 ms physics step, as a played scene
        // has had: Box2D's broad phase keeps new proxies buffered until a
        // step, and each proxy removed scans that buffer.
        engine.Frame(bench::kFrameTime);
        engine.Frame(bench::kFrameTime);
        state.ResumeTiming();
        engine.ReplaceScene("empty", {});
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnloadColliders)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();


// The per-hole benchmarks, one argument per scripted hole of the level list
// (read at start-up, so a new hole joins them by its list entry and script).
void RegisterHoleBenchmarks() {
    const int last = static_cast<int>(ScriptedHoles().size()) - 1;
    if (last < 0) return;
    benchmark::RegisterBenchmark("BM_HolePlay", BM_HolePlay)
        ->DenseRange(0, last)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
#ifdef CF_HAVE_CALLGRIND
    benchmark::RegisterBenchmark("BM_HoleInstructions", BM_HoleInstructions)->DenseRange(0, last)->Iterations(1);
#endif
    benchmark::RegisterBenchmark("BM_HoleFrameRatio", BM_HoleFrameRatio)
        ->DenseRange(0, last)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_HoleLoad", BM_HoleLoad)->DenseRange(0, last)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterHoleBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
