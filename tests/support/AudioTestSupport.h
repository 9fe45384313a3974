#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "support/LogCapture.h"

namespace audiotest {

constexpr float kFrame = 1.0f / 60.0f;

// The build directory: test programs live at its top.
inline std::filesystem::path BuildDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

inline std::string EnvOr(const char* name, const std::filesystem::path& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback.string();
}

// The build's sound bank ($CF_SOUND_DIR overrides).
inline std::string SoundDir() {
    return EnvOr("CF_SOUND_DIR", BuildDir() / "sounds");
}
// The sound bank generator ($CF_SYNTH overrides).
inline std::string SynthPath() {
    return EnvOr("CF_SYNTH", BuildDir() / "tools" / "synth" / "synth");
}
inline std::string AssetsDir() {
    return (std::filesystem::path(CF_TEST_FIXTURES).parent_path().parent_path() / "assets").string();
}

// A sine tone of `seconds`, made in memory.
inline std::shared_ptr<platform::AudioClip> Tone(float seconds, float hz = 440.0f, int rate = 22050,
                                                 const std::string& name = "tone") {
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(12000.0 *
                                      std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / rate));
    return platform::AudioClip::Create(name, 1, rate, std::move(pcm));
}

// White noise of `seconds`, made in memory (fixed seed).
inline std::shared_ptr<platform::AudioClip> WhiteNoise(float seconds, int rate = 44100) {
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * static_cast<float>(rate)));
    uint32_t s = 12345;
    for (auto& v : pcm) {
        s = s * 1664525u + 1013904223u;
        v = static_cast<int16_t>(static_cast<int32_t>(s >> 16) - 32768) / 3;
    }
    return platform::AudioClip::Create("noise", 1, rate, std::move(pcm));
}

using LogErrors = testsupport::LogCapture;

// A fresh engine with the silent audio backend (headless), the sound bank of
// the build and the repository's assets.
class SilentAudio : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Application::SetHeadless(true);
        platform::Application::SetSoundDir(SoundDir());
        platform::Application::SetAssetsDir(AssetsDir());
        engine = std::make_unique<platform::Engine>();
        audio = platform::AudioSystem::Install(*engine);
    }
    void TearDown() override { engine.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

    std::unique_ptr<platform::Engine> engine;
    platform::AudioSystem* audio = nullptr;
};

}  // namespace audiotest
