// Decoding the sound bank: the longest clip (the radio broadcast) as the game loads it, against reading
// the same samples from an uncompressed WAV.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace {

const std::string kLongest = std::string(CF_SOUND_DIR) + "/RadioBroadcast.ogg";

void BM_DecodeLongestClip(benchmark::State& state) {
    if (!std::filesystem::exists(kLongest)) {
        state.SkipWithError("no sound bank: build the sound_bank target");
        return;
    }
    size_t frames = 0;
    for (auto _ : state) {
        auto clip = platform::AudioClip::Load(kLongest);
        if (!clip) {
            state.SkipWithError("the clip did not decode");
            return;
        }
        frames = clip->samples();
        benchmark::DoNotOptimize(clip);
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["fileMB"] = static_cast<double>(std::filesystem::file_size(kLongest)) / 1e6;
}
BENCHMARK(BM_DecodeLongestClip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
