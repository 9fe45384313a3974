// The generated sound bank: complete, audible, of sensible lengths, made the
// same way on every run, and sounding like what the clips are named after.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <complex>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/AudioTestSupport.h"
#include "audio/SoundType.h"

using namespace platform;
using namespace audiotest;

namespace {

// The names the game asks the bank for, in the sound table's order.
std::vector<std::string> SoundTypeNames() {
    // The position in this list is also the enumerator's value, which the manifest check relies
    // on.
    auto names = EnumNames(SoundType{});
    return {names.begin(), names.end()};
}

// A missing file gives null and broken JSON gives a discarded value instead of an exception.
// Neither is an object, so callers need only check is_object().
nlohmann::json ReadManifest(const std::string& dir) {
    std::ifstream in(std::filesystem::path(dir) / "manifest.json");
    if (!in)
        return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}

// Scales 16-bit samples to the range -1 to 1 and averages the channels: a stereo pair of 16384 and
// 0 becomes 0.25. The loop condition leaves out an incomplete last frame.
std::vector<float> Mono(const AudioClip& clip) {
    std::vector<float> out;
    const auto& d = clip.data();
    size_t ch = static_cast<size_t>(clip.channels());
    for (size_t i = 0; i + ch <= d.size(); i += ch) {
        float s = 0.0f;
        for (size_t c = 0; c < ch; ++c) s += static_cast<float>(d[i + c]) / 32768.0f;
        out.push_back(s / static_cast<float>(ch));
    }
    return out;
}

// Level relative to full scale, so a steady 0.1 gives -20 dB. An empty clip divides by 1 instead
// of 0, and pure silence gives -200 because its logarithm would be minus infinity.
float RmsDb(const std::vector<float>& x) {
    double sum = 0.0;
    for (float v : x) sum += static_cast<double>(v) * v;
    double rms = std::sqrt(sum / std::max<size_t>(x.size(), 1));
    return rms > 0.0 ? static_cast<float>(20.0 * std::log10(rms)) : -200.0f;
}

// Averaged power spectrum over frames of 2048 samples.
std::vector<double> Spectrum(const std::vector<float>& x) {
    constexpr size_t N = 2048;
    std::vector<double> power(N / 2, 0.0);
    for (size_t start = 0; start + N <= x.size(); start += N) {
        std::vector<std::complex<double>> a(N);
        // A Hann window brings both ends of the frame down to zero, so the cut edges do not spread
        // a pure tone over many bins.
        for (size_t i = 0; i < N; ++i)
            a[i] = x[start + i] * (0.5 - 0.5 * std::cos(2.0 * 3.141592653589793 * i / N));
        // Puts the samples in bit-reversed order for the in-place FFT, with j counting from the
        // top bit down: i = 1, 2, 3 gives j = 1024, 512, 1536. Swapping only when i < j keeps each
        // pair from being swapped back.
        for (size_t i = 1, j = 0; i < N; ++i) {
            size_t bit = N >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap(a[i], a[j]);
        }
        // Joins transforms of half the length into ones of length len, doubling until one covers
        // the whole frame. w steps through the roots of unity for that length.
        for (size_t len = 2; len <= N; len <<= 1) {
            std::complex<double> wl = std::polar(1.0, -2.0 * 3.141592653589793 / static_cast<double>(len));
            for (size_t i = 0; i < N; i += len) {
                std::complex<double> w = 1.0;
                for (size_t k = 0; k < len / 2; ++k, w *= wl) {
                    auto u = a[i + k], v = a[i + k + len / 2] * w;
                    a[i + k] = u + v;
                    a[i + k + len / 2] = u - v;
                }
            }
        }
        // The input is real, so the upper half of the spectrum mirrors the lower and can be left
        // out.
        for (size_t k = 0; k < N / 2; ++k) power[k] += std::norm(a[k]);
    }
    return power;
}

struct Character {
    float flatness;   // 0 = pure tones, towards 1 = white noise
    float highShare;  // energy above 2 kHz
    // The mean frequency in Hz, weighted by power; a low value means a dull sound.
    float centroid;
};

// Flatness is the geometric mean of the bin powers divided by their arithmetic mean, between 50 Hz
// and 10 kHz. Two equal bins give 1, while powers of 1 and 100 give 10 / 50.5, about 0.2.
Character Describe(const AudioClip& clip) {
    auto power = Spectrum(Mono(clip));
    double binHz = clip.frequency() / 2048.0, total = 0, high = 0, weighted = 0, logs = 0;
    int n = 0;
    // Starts at bin 1 to leave out any constant offset. The tiny amount added to each power keeps
    // the logarithm finite for an empty bin.
    for (size_t k = 1; k < power.size(); ++k) {
        double hz = static_cast<double>(k) * binHz, p = power[k] + 1e-12;
        total += p;
        weighted += p * hz;
        if (hz > 2000)
            high += p;
        if (hz >= 50 && hz <= 10000) {
            logs += std::log(p);
            ++n;
        }
    }
    double mean = 0;
    for (size_t k = 1; k < power.size(); ++k) {
        double hz = static_cast<double>(k) * binHz;
        if (hz >= 50 && hz <= 10000)
            mean += power[k] + 1e-12;
    }
    mean /= n;
    return {static_cast<float>(std::exp(logs / n) / mean), static_cast<float>(high / total),
            static_cast<float>(weighted / total)};
}

std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The manifest is read once for the whole suite, while byName is built again for every test. A
// missing bank fails in SetUp, so no test body runs without a manifest.
class SoundBankTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { manifest = ReadManifest(SoundDir()); }
    void SetUp() override {
        ASSERT_TRUE(manifest.is_object())
            << "no sound bank at " << SoundDir() << " (build the sound_bank target)";
        for (auto& c : manifest["clips"]) byName[c["name"].get<std::string>()] = c;
    }
    std::shared_ptr<AudioClip> Load(const std::string& name) {
        return AudioClip::Load((std::filesystem::path(SoundDir()) / (name + ".ogg")).string());
    }
    static nlohmann::json manifest;
    std::map<std::string, nlohmann::json> byName;
};
nlohmann::json SoundBankTest::manifest;

TEST_F(SoundBankTest, EverySoundTypeHasItsClipInEnumerationOrder) {
    const std::vector<std::string> soundTypes = SoundTypeNames();
    ASSERT_EQ(soundTypes.size(), 54u);
    for (size_t i = 0; i < soundTypes.size(); ++i) {
        // Checked before the lookup, because operator[] would add an empty entry for a missing
        // name.
        ASSERT_TRUE(byName.count(soundTypes[i])) << soundTypes[i];
        auto& entry = byName[soundTypes[i]];
        EXPECT_EQ(entry["group"], "sound");
        EXPECT_EQ(entry["soundType"], static_cast<int>(i)) << soundTypes[i];
        EXPECT_FALSE(entry["description"].get<std::string>().empty());
    }
    for (const char* name : {"AtmosDogs", "AtmosCrows", "AtmosCrowsNBirds", "AtmosThunder", "AtmosRegular",
                             "AtmosLoading", "RadioInterference1", "RadioInterference2", "RadioBroadcast"})
        EXPECT_TRUE(byName.count(name)) << name;
    int songs = 0;
    for (auto& [name, entry] : byName) songs += entry["group"] == "song";
    EXPECT_GE(songs, 3);
}

TEST_F(SoundBankTest, EveryClipIsAudibleAndOfAPlausibleLength) {
    // Seconds allowed per group.
    std::map<std::string, std::pair<float, float>> lengths = {{"sound", {0.08f, 30.0f}},
                                                              {"atmos", {20.0f, 120.0f}},
                                                              {"interference", {2.0f, 10.0f}},
                                                              {"broadcast", {600.0f, 900.0f}},
                                                              {"song", {40.0f, 300.0f}},
                                                              {"music", {90.0f, 300.0f}},
                                                              {"film", {20.0f, 60.0f}}};
    for (auto& [name, entry] : byName) {
        auto clip = Load(name);
        ASSERT_NE(clip, nullptr) << name;
        // at() throws for a group without a row in the table, so a new group has to be given its
        // limits here.
        auto [lo, hi] = lengths.at(entry["group"].get<std::string>());
        EXPECT_GE(clip->length(), lo) << name;
        EXPECT_LE(clip->length(), hi) << name;
        EXPECT_NEAR(clip->length(), entry["seconds"].get<float>(), 0.01f) << name;
        EXPECT_EQ(clip->channels(), entry["channels"].get<int>()) << name;
        EXPECT_GT(RmsDb(Mono(*clip)), -40.0f) << name << " is nearly silent";
        // A peak at 32767 counts as clipped, so the loudest sample has to stay below full scale.
        int16_t peak = 0;
        for (int16_t v : clip->data()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
        EXPECT_LT(peak, 32767) << name << " clips";
    }
    // One-shots that are struck are short; loops and beds are not.
    EXPECT_LT(Load("BallHitGround")->length(), 0.5f);
    EXPECT_LT(Load("MenuButton3")->length(), 0.5f);
    EXPECT_GT(Load("HazardElectricty")->length(), 2.0f);
}

// The two limits lie well apart, 0.15 for noises and 0.03 for tones, so a clip that drifts between
// them fails on either side.
TEST_F(SoundBankTest, SplashesGlassAndJetsAreNoisyWhileTonesAreTonal) {
    for (const char* noisy : {"WaterSplashSingle", "WaterSplashDouble", "HazardSand", "WindowShatter",
                              "RurevFlightFlyingLoop", "RadioInterference1"}) {
        Character c = Describe(*Load(noisy));
        EXPECT_GT(c.flatness, 0.15f) << noisy << " should be a noise, not a tone";
    }
    for (const char* tonal :
         {"RurevBallPowerMed", "MenuButton1", "BallHitPipe", "CowMooEarFlick", "CheerAnimation"}) {
        Character c = Describe(*Load(tonal));
        EXPECT_LT(c.flatness, 0.03f) << tonal << " should have pitch";
    }
    EXPECT_GT(Describe(*Load("WindowShatter")).highShare, 0.6f) << "breaking glass is bright";
    EXPECT_LT(Describe(*Load("MetalContanerHit")).centroid, 300.0f) << "a container booms";
    EXPECT_LT(Describe(*Load("BallHitGround")).centroid, Describe(*Load("RurevBallHit")).centroid)
        << "turf is duller than the club face";
}

TEST_F(SoundBankTest, LoopsJoinWithoutAClick) {
    for (auto& [name, entry] : byName) {
        if (!entry["loop"].get<bool>())
            continue;
        auto x = Mono(*Load(name));
        ASSERT_GT(x.size(), 2u);
        // Steps between neighbours in the two seconds either side of the seam.
        size_t near = std::min(x.size() / 2, static_cast<size_t>(2 * entry["rate"].get<int>()));
        std::vector<float> steps;
        for (size_t i = 1; i < near; ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
        for (size_t i = x.size() - near + 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
        auto p999 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
        // Only the value at the 99.9% place is needed, so the steps are partly ordered instead of
        // sorted. Of 4000 steps it is the one at index 3996.
        std::nth_element(steps.begin(), p999, steps.end());
        float seam = std::fabs(x.front() - x.back());
        // The step from the last sample to the first may always be two 16-bit units, so a very
        // smooth or quiet loop does not fail on rounding.
        EXPECT_LE(seam, std::max(*p999, 2.0f / 32768.0f))
            << name << ": the step over the seam is larger than 99.9% of all steps";
    }
}

// Runs the generator into a directory of its own and compares the manifest and every clip file
// with the bank in use. The process id keeps parallel runs apart.
TEST_F(SoundBankTest, TheGeneratorMakesTheSameBankEveryRun) {
    auto dir = std::filesystem::temp_directory_path() / ("cf_synth_again_" + std::to_string(getpid()));
    std::string command = "\"" + SynthPath() + "\" --out \"" + dir.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto again = ReadManifest(dir.string());
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(again, manifest);
    for (auto& [name, entry] : byName) {
        std::string file = entry["file"];
        // Compares inside EXPECT_TRUE so that a failure prints the file's name and not the bytes
        // of two sound files.
        EXPECT_TRUE(ReadBytes(dir / file) == ReadBytes(std::filesystem::path(SoundDir()) / file))
            << file << " differs";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
