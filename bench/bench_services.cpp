/*
 * Measures saving a game from two sides: what engine frames cost while saves go through
 * GamesService, and what one open and commit costs straight on GamesServiceStore. The frame
 * benchmark configures and installs the service, signs in, then starts chains of saves that renew
 * themselves from their own callbacks. Both benchmarks write the same small payload into a fresh
 * temporary directory and delete it afterwards.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/services/GamesService.h"
#include "platform/services/GamesServiceStore.h"

using namespace platform;

namespace {

std::string TempDir() {
    // mkdtemp replaces the X characters in place, so pattern holds the real directory name
    // afterwards. On failure the result is an empty string.
    std::string pattern = (std::filesystem::temp_directory_path() / "cf-bench-service-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

const std::vector<uint8_t> kSave = [] {
    std::string text = R"({"sceneScore":[3,2,4,5,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"lastLevel":4})";
    return std::vector<uint8_t>(text.begin(), text.end());
}();

}  // namespace

// Main-thread time of one frame while the game keeps `range(0)` saves (open
// and commit) on their way: the frame only queues requests and hands out due
// answers, the disk work runs on the service's worker.
static void BM_FrameWithSavesInFlight(benchmark::State& state) {
    std::string dir = TempDir();
    Engine engine;
    GamesServiceOptions options;
    options.dir = dir;
    GamesService::Configure(options);
    GamesService::Install(engine);
    bool signedIn = false;
    GamesService::Initialize(true);
    GamesService::Authenticate(nullptr, [&](bool ok) { signedIn = ok; });
    // Frames must run for the sign-in answer to arrive. The wait is capped at 60 frames, one
    // second of engine time.
    for (int i = 0; i < 60 && !signedIn; ++i) engine.Frame(1.0f / 60.0f);
    const int inFlight = static_cast<int>(state.range(0));
    // Open leads to commit, and the commit's callback calls save again, so each chain keeps one
    // save on its way. The callbacks hold save by reference, so it must outlive the frames that
    // run them.
    std::function<void()> save = [&] {
        GamesService::OpenWithAutomaticConflictResolution("CINDERSAVE", nullptr,
                                                          [&](const std::string&, const SavedGameMetadata& game) {
                                                              GamesService::CommitUpdate(game, {}, kSave, nullptr,
                                                                                         [&](const std::string&, const SavedGameMetadata&) { save(); });
                                                          });
    };
    for (int i = 0; i < inFlight; ++i) save();
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["commits"] = GamesService::stats().commits;
    // Puts the options back to their defaults before the directory they named is deleted.
    GamesService::Configure({});
    std::filesystem::remove_all(dir);
}
// 0 is the baseline of an idle service; 8 runs eight chains at once.
BENCHMARK(BM_FrameWithSavesInFlight)->Arg(0)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// One saved-game commit that is on disk when it returns (WAL, full sync).
static void BM_DurableCommit(benchmark::State& state) {
    std::string dir = TempDir();
    GamesServiceStore store;
    std::string error;
    if (!store.Open(dir, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        // Opening is inside the timed loop, so the figure covers fetching the metadata as well as
        // the commit.
        auto game = store.OpenSavedGame("CINDERSAVE").second;
        benchmark::DoNotOptimize(store.Commit(game, {}, kSave));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DurableCommit)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
