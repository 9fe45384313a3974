// The real device path: OpenAL Soft writing its output into a WAV file in
// real time (the "wave" driver), so that what a listener would hear can be
// measured. Each test plays for a fraction of a second of wall time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/AudioTestSupport.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioReverbZone.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

using namespace platform;
using namespace audiotest;

namespace {

// Must equal the frequency in the configuration written below, since seconds are turned into
// sample indexes with it. Close checks the file against it.
constexpr int kRate = 44100;

std::filesystem::path WaveDir() {
    // Kept in a static so that the configuration, the output file and the cleanup all use one
    // directory. The process id keeps parallel runs apart.
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("cf_audio_wave_" + std::to_string(getpid()));
    return dir;
}

std::string OutFile() {
    return (WaveDir() / "out.wav").string();
}

// What came out of the device between two times (seconds from its opening).
struct Output {
    std::vector<float> mono;
    float Rms(float from, float to) const {
        // Both ends are clamped to the recording, so a large end such as 10 s means "to the end".
        // An empty range yields 0, the same as silence, which is why tests that expect silence
        // first assert that enough was recorded.
        size_t a = std::min(mono.size(), static_cast<size_t>(from * kRate));
        size_t b = std::min(mono.size(), static_cast<size_t>(to * kRate));
        if (b <= a)
            return 0.0f;
        double sum = 0.0;
        for (size_t i = a; i < b; ++i) sum += static_cast<double>(mono[i]) * mono[i];
        return static_cast<float>(std::sqrt(sum / static_cast<double>(b - a)));
    }
    // Seconds from the opening to the first sound, or the end when there is none.
    float Onset() const {
        // Playback reaches the file after an uncertain delay, so tests place their windows
        // relative to this point. If no sample reaches 0.01 the result is the full length, and a
        // window starting there measures 0.
        size_t i = 0;
        while (i < mono.size() && std::fabs(mono[i]) < 0.01f) ++i;
        return static_cast<float>(i) / kRate;
    }
    // Sign changes per second: high for hiss, low for muffled sound.
    float Crossings(float from, float to) const {
        size_t a = std::min(mono.size(), static_cast<size_t>(from * kRate));
        size_t b = std::min(mono.size(), static_cast<size_t>(to * kRate));
        size_t n = 0;
        // Zero counts as positive, so pure silence has no crossings. A 1000 Hz tone changes sign
        // twice per period and gives about 2000 per second.
        for (size_t i = a + 1; i < b; ++i)
            if ((mono[i - 1] < 0.0f) != (mono[i] < 0.0f))
                ++n;
        return b > a ? static_cast<float>(n) * kRate / static_cast<float>(b - a) : 0.0f;
    }
};

class OpenALWaveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // OpenAL Soft reads its configuration once, at its first use in the
        // process; nothing before these tests opens a device.
        std::filesystem::create_directories(WaveDir());
        std::string conf = (WaveDir() / "alsoft.conf").string();
        // Dither would add faint noise to silence, and the tests compare silence with exactly 0,
        // so it has to stay off. The stream is a temporary and is closed here, before the library
        // can read the file.
        std::ofstream(conf) << "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\n"
                               "sample-type = int16\ndither = false\nhrtf = false\n[wave]\nfile = "
                            << OutFile() << "\n";
        // The final 1 replaces a value already in the environment, so a developer's own setting
        // cannot redirect the output.
        setenv("ALSOFT_CONF", conf.c_str(), 1);
    }
    static void TearDownTestSuite() {
        // With an error code the removal does not throw, so a failed cleanup cannot fail the
        // suite.
        std::error_code ec;
        std::filesystem::remove_all(WaveDir(), ec);
    }

    void SetUp() override {
        // Must come before the audio system is installed, as that is when the device is chosen.
        // TearDown turns headless on again for other tests in the same process.
        Application::SetHeadless(false);
        engine = std::make_unique<Engine>();
        audio = AudioSystem::Install(*engine);
        ASSERT_FALSE(audio->silent()) << "the wave driver did not open";
    }
    void TearDown() override {
        // Does nothing when Close has already released the engine.
        engine.reset();
        Application::SetHeadless(true);
    }

    // Runs frames for `seconds` of wall time.
    void RunFor(float seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            // The frame step is fixed while the loop is paced by sleeping, so engine time and wall
            // time drift apart. Playback here follows the device, so the tests reckon in wall
            // time.
            engine->Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Closes the device (which finishes the file) and reads what was written.
    Output Close() {
        // After this the speakers and the audio pointer are no longer usable. A test that wants to
        // play more must create an engine and install the audio system again.
        engine.reset();
        auto clip = AudioClip::Load(OutFile());
        Output out;
        if (!clip) {
            ADD_FAILURE() << "no readable output file";
            return out;
        }
        EXPECT_EQ(clip->frequency(), kRate);
        const auto& d = clip->data();
        int ch = clip->channels();
        // Stops before an incomplete last frame: with 2 channels and 5 values it takes the frames
        // at 0 and 2 and leaves the fifth value out.
        for (size_t i = 0; i + static_cast<size_t>(ch) - 1 < d.size(); i += static_cast<size_t>(ch)) {
            float s = 0.0f;
            // Averages the channels, after 32768 has scaled each value to the range from -1 to
            // just below 1.
            for (int c = 0; c < ch; ++c) s += static_cast<float>(d[i + static_cast<size_t>(c)]) / 32768.0f;
            out.mono.push_back(s / static_cast<float>(ch));
        }
        return out;
    }

    AudioSource* Speaker(std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }

    std::unique_ptr<Engine> engine;
    AudioSystem* audio = nullptr;
};

TEST_F(OpenALWaveTest, APlayedClipIsHeardAndAStoppedOneFallsSilent) {
    AudioSource* s = Speaker(Tone(2.0f));
    s->Play();
    RunFor(0.3f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(s->time(), 0.05f) << "the device advances the position in real time";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // The tone lasts 2 s, so silence now can only come from Stop. The wait is longer than the 0.15
    // s measured at the end, which leaves room for sound already buffered.
    RunFor(0.35f);
    Output out = Close();
    // Guards the silence check below, which an empty or very short file would pass without proving
    // anything.
    ASSERT_GT(out.mono.size(), static_cast<size_t>(0.5f * kRate));
    float onset = out.Onset();
    float played = out.Rms(onset, onset + 0.15f);
    float afterStop = out.Rms(out.mono.size() / static_cast<float>(kRate) - 0.15f, 10.0f);
    EXPECT_GT(played, 0.05f) << "the tone reaches the output";
    EXPECT_EQ(afterStop, 0.0f) << "nothing after the stop";
}

TEST_F(OpenALWaveTest, ANeverStartedSourceLeavesTheOutputSilent) {
    AudioSource* s = Speaker(Tone(2.0f));
    // Setting a position must not start the source or let any sound through.
    s->SetTime(0.5f);
    RunFor(0.3f);
    Output out = Close();
    ASSERT_GT(out.mono.size(), static_cast<size_t>(0.2f * kRate));
    EXPECT_EQ(out.Rms(0.0f, 10.0f), 0.0f);
}

TEST_F(OpenALWaveTest, TheLowPassFilterMuffles) {
    AudioSource* s = Speaker(WhiteNoise(2.0f));
    s->Play();
    RunFor(0.3f);
    Output open = Close();

    // Both recordings go to the same file. The first was read into memory by Close, so opening the
    // device again may overwrite it.
    engine = std::make_unique<Engine>();
    audio = AudioSystem::Install(*engine);
    AudioSource* muffled = Speaker(WhiteNoise(2.0f));
    muffled->gameObject()->AddComponent<AudioLowPassFilter>()->SetCutoffFrequency(300.0f);
    muffled->Play();
    RunFor(0.3f);
    Output shut = Close();

    // Each window starts 0.02 s after its own onset, because the two runs need not begin at the
    // same moment.
    float a = open.Onset() + 0.02f, b = shut.Onset() + 0.02f;
    float openZc = open.Crossings(a, a + 0.15f), shutZc = shut.Crossings(b, b + 0.15f);
    EXPECT_GT(open.Rms(a, a + 0.15f), 0.05f);
    // Without this a silent output would pass, as it has no crossings at all.
    EXPECT_GT(shut.Rms(b, b + 0.15f), 0.0f);
    EXPECT_LT(shutZc, 0.6f * openZc) << "the highs are taken out (crossings " << shutZc << " vs " << openZc
                                     << ")";
}

TEST_F(OpenALWaveTest, AReverbZoneLeavesATailAfterAShortSoundUnlessTheSourceBypassesIt) {
    struct Case {
        const char* name;
        bool zone;
        bool bypass;
        bool tail;
    } cases[] = {
        {"in a zone", true, false, true},
        {"no zone", false, false, false},
        {"in a zone, bypassing it", true, true, false},
    };
    auto click = Tone(0.05f, 1000.0f, kRate, "click");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the engine from SetUp; Close released it, so each later case opens
        // the device anew.
        if (!engine) {
            engine = std::make_unique<Engine>();
            audio = AudioSystem::Install(*engine);
        }
        if (c.zone)
            GameObject::Create("tunnel")->AddComponent<AudioReverbZone>();
        AudioSource* s = Speaker(click);
        s->SetBypassReverbZones(c.bypass);
        RunFor(0.05f);
        s->Play();
        // Leaves time for the tail. The click lasts 0.05 s and the tail is measured from 0.1 to
        // 0.3 s after the onset, so the click itself is over before the window opens.
        RunFor(0.5f);
        Output out = Close();
        // What follows the click.
        float start = out.Onset() + 0.1f;
        EXPECT_GT(out.Rms(out.Onset(), out.Onset() + 0.05f), 0.05f) << "the click itself is heard";
        if (c.tail)
            EXPECT_GT(out.Rms(start, start + 0.2f), 1e-3f);
        else
            EXPECT_EQ(out.Rms(start, start + 0.2f), 0.0f);
    }
}

}  // namespace
