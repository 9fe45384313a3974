// Decoding the sound bank: the longest clip (the radio broadcast) as the game loads it, against reading
// the same samples from an uncompressed WAV.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <stdlib.h>

#include "audio/ButtonVolRadio.h"
#include "audio/Radio.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "progression/GamePrefManager.h"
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

// The volume controls write the preference store on every change: one call of
// each on the durable store, and a slider drag of 60 moves with the radio on.
namespace {

struct StoreDir {
    StoreDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cf-bench-audio-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
        platform::PlayerPrefs::Open(path);
    }
    ~StoreDir() {
        platform::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

void BM_SetVolume(benchmark::State& state) {
    StoreDir store;
    platform::Application::SetHeadless(true);
    platform::Engine engine;
    platform::AudioSystem::Install(engine);
    float v = 0.0f;
    for (auto _ : state) {
        v = v > 0.99f ? 0.0f : v + 0.01f;
        SoundManager::SetVolume(v);
    }
}
BENCHMARK(BM_SetVolume)->Unit(benchmark::kMicrosecond);

struct RadioRig {
    StoreDir store;
    platform::Engine engine;
    Radio* radio = nullptr;
    platform::Slider* slider = nullptr;
    RadioRig() {
        platform::Application::SetHeadless(true);
        platform::Application::SetSoundDir(CF_SOUND_DIR);
        platform::AudioSystem::Install(engine);
        auto* go = platform::GameObject::Create("Radio");
        go->SetActive(false);
        auto* source = go->AddComponent<platform::AudioSource>();
        radio = go->AddComponent<Radio>();
        radio->radioSource = source;
        go->SetActive(true);
        auto* ui = platform::GameObject::Create("RadioVolume");
        ui->SetActive(false);
        slider = ui->AddComponent<platform::Slider>();
        ui->AddComponent<ButtonVolRadio>()->soundVol = slider;
        ui->SetActive(true);
        radio->StartRadio();
        engine.Frame(1.0f / 60.0f);
    }
};

void BM_SetRadioVolume(benchmark::State& state) {
    RadioRig rig;
    float v = 0.0f;
    for (auto _ : state) {
        v = v > 0.99f ? 0.0f : v + 0.01f;
        rig.radio->SetRadioVolume(v);
    }
}
BENCHMARK(BM_SetRadioVolume)->Unit(benchmark::kMicrosecond);

// One frame per slider move, as a drag delivers them; the time is per frame.
void BM_RadioSliderDragFrame(benchmark::State& state) {
    RadioRig rig;
    int i = 0;
    for (auto _ : state) {
        rig.slider->SetValue(static_cast<float>(i % 60) / 60.0f);
        rig.engine.Frame(1.0f / 60.0f);
        ++i;
    }
    state.counters["storedVolume"] = GamePrefManager::GetRadioVol();
}
BENCHMARK(BM_RadioSliderDragFrame)->Unit(benchmark::kMicrosecond)->Iterations(60)->Repetitions(5);

// A whole 60-move drag delivered within one frame (a slow frame that caught up
// with the pointer): the time is per frame.
void BM_RadioSliderDragBurstFrame(benchmark::State& state) {
    RadioRig rig;
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i)
            rig.slider->SetValue(static_cast<float>((i + frame) % 60) / 60.0f);
        rig.engine.Frame(1.0f / 60.0f);
        ++frame;
    }
    state.counters["storedVolume"] = GamePrefManager::GetRadioVol();
}
BENCHMARK(BM_RadioSliderDragBurstFrame)->Unit(benchmark::kMicrosecond)->Iterations(60)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
