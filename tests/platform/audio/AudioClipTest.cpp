/*
 * Checks how sound files and raw samples become clips, and what is reported when they cannot. Wav
 * assembles WAVE files byte by byte, which go either straight into WavFile::Parse or through a
 * temporary directory into AudioClip::Load. A refusal is judged by two things together, the null
 * clip and the logged reason. The last tests cover AudioClip::Find, whose sound directory and keep
 * budget are static settings that outlive a single test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "support/AudioTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"

using namespace platform;
using namespace audiotest;

namespace {

// Builds a little-endian WAVE file around data, which must already be encoded as format, channels
// and bits say. Nothing is checked, so a test can ask for a file that the reader has to refuse.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data, bool extensible = false) {
    std::vector<uint8_t> out;
    // Appends the lowest bytes of v, least significant first: put(0x0102, 2) writes 02 01.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    // The plain fmt body is 2+2+4+4+2+2 = 16 bytes. The extensible one adds a 2-byte size and the
    // 22 bytes it announces, 40 in all.
    uint32_t fmtSize = extensible ? 40 : 16;
    tag("RIFF");
    put(4 + 8 + fmtSize + 8 + static_cast<uint32_t>(data.size()), 4);
    tag("WAVE");
    tag("LIST");  // an unrelated chunk first, as some writers do
    put(2, 4);
    put(0, 2);
    tag("fmt ");
    put(fmtSize, 4);
    // With 0xFFFE here the real format is found only in the extension written below, so the reader
    // has to look there.
    put(extensible ? 0xFFFE : format, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * bits / 8, 4);
    // Integer division: 16-bit stereo gives 4, but the 4-bit mono case gives 0, so a reader must
    // not divide by this field before it has refused the format.
    put(channels * bits / 8, 2);
    put(bits, 2);
    if (extensible) {
        put(22, 2);
        put(bits, 2);
        put(3, 4);
        put(format, 2);
        for (int i = 0; i < 14; ++i) out.push_back(0);
    }
    tag("data");
    put(static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Every format must come out as signed 16-bit. Unsigned 8-bit is centred on 128, so 255 becomes
// 127 * 256. The 24-bit value 0x400000 keeps its upper 16 bits, 0x4000 = 16384. Float 0.5 times
// 32767 is 16383.5 and the fraction is dropped, hence 16383.
TEST(AudioClipTest, ReadsTheSampleFormatsOfCommonWriters) {
    float half = 0.5f;
    uint8_t f[4];
    // Copies the bytes in the host's order, which matches the file's order on a little-endian
    // machine.
    std::memcpy(f, &half, 4);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int channels;
        std::vector<int16_t> samples;
    } cases[] = {
        {"16-bit stereo", Wav(1, 2, 22050, 16, {0x00, 0x40, 0x00, 0xC0}), 2, {16384, -16384}},
        {"8-bit mono", Wav(1, 1, 8000, 8, {128, 255, 0}), 1, {0, 127 * 256, -128 * 256}},
        {"24-bit mono", Wav(1, 1, 48000, 24, {0x00, 0x00, 0x40}), 1, {16384}},
        {"float mono", Wav(3, 1, 44100, 32, {f[0], f[1], f[2], f[3]}), 1, {16383}},
        {"extensible float", Wav(3, 1, 44100, 32, {f[0], f[1], f[2], f[3]}, true), 1, {16383}},
    };
    for (auto& c : cases) {
        WavData wav;
        std::string error;
        ASSERT_TRUE(WavFile::Parse(c.file, wav, error)) << c.what << ": " << error;
        EXPECT_EQ(wav.channels, c.channels) << c.what;
        EXPECT_EQ(wav.samples, c.samples) << c.what;
    }
}

TEST(AudioClipTest, ABadFileGivesNoClipAndAnError) {
    // The process id keeps test runs going on at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("cf_audio_clip_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load opens it.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return (dir / name).string();
    };
    std::string text = "not a sound";
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {(dir / "missing.wav").string(), "cannot open"},
        {write("text.wav", {text.begin(), text.end()}), "not a RIFF/WAVE"},
        {write("adpcm.wav", Wav(2, 1, 22050, 4, {1, 2, 3, 4})), "unsupported sample format"},
        {write("empty.wav", Wav(1, 1, 22050, 16, {})), "no sample data"},
        {write("six.wav", Wav(1, 6, 22050, 16, std::vector<uint8_t>(24, 0))), "6 channels"},
        {(dir / "missing.ogg").string(), "cannot open"},
        {write("text.ogg", {text.begin(), text.end()}), "not an Ogg Vorbis file"},
        // A WAVE file named as the bank's format is still refused, not played as noise.
        {write("wave.ogg", Wav(1, 1, 22050, 16, {1, 0, 2, 0})), "not an Ogg Vorbis file"},
    };
    for (auto& c : cases) {
        // Made anew for each case, so a message from an earlier file cannot satisfy the check.
        LogErrors errors;
        EXPECT_EQ(AudioClip::Load(c.path), nullptr) << c.path;
        EXPECT_TRUE(errors.Contains(c.reason))
            << c.path << " logged: " << (errors.lines.empty() ? "" : errors.lines[0]);
    }
    std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, ACutOffFileKeepsTheSamplesThatArrived) {
    // A writer that died leaves the data size of the header larger than the file.
    auto file = Wav(1, 1, 22050, 16, {1, 0, 2, 0, 3, 0});
    // The 6 data bytes end the file and the 4-byte size stands before them, so size - 10 is its
    // lowest byte. The header now claims 255 bytes where 6 exist.
    file[file.size() - 10] = 0xFF;
    WavData wav;
    std::string error;
    ASSERT_TRUE(WavFile::Parse(file, wav, error)) << error;
    EXPECT_EQ(wav.samples, (std::vector<int16_t>{1, 2, 3}));
}

TEST(AudioClipTest, AClipKnowsItsLengthAndShape) {
    // 3000 values in 2 channels are 1500 sample frames, and at 1000 per second they last 1.5 s.
    auto clip = AudioClip::Create("pair", 2, 1000, std::vector<int16_t>(3000, 0));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "pair");
    EXPECT_EQ(clip->samples(), 1500);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    LogErrors errors;
    // 30 values divide evenly by 3, so it is the channel count that is refused and not a broken
    // frame.
    EXPECT_EQ(AudioClip::Create("three", 3, 1000, std::vector<int16_t>(30, 0)), nullptr);
    EXPECT_EQ(AudioClip::Create("none", 1, 1000, {}), nullptr);
    EXPECT_EQ(errors.lines.size(), 2u);
}

TEST(AudioClipTest, FindLoadsFromTheSoundDirectoryOnceAndShares) {
    Application::SetSoundDir(SoundDir());
    auto a = AudioClip::Find("BallInHole");
    ASSERT_NE(a, nullptr) << "the build's sound bank is at " << SoundDir();
    EXPECT_EQ(a->name(), "BallInHole");
    EXPECT_EQ(AudioClip::Find("BallInHole"), a);
    LogErrors errors;
    EXPECT_EQ(AudioClip::Find("NoSuchSound"), nullptr);
    EXPECT_TRUE(errors.Contains("NoSuchSound"));
}

// A clip nobody holds any more is found again without decoding it anew while
// it fits the keep budget; with no budget it is read afresh.
TEST(AudioClipTest, FindKeepsLetGoClipsWithinTheBudget) {
    Application::SetSoundDir(SoundDir());
    struct Case {
        size_t budget;
        bool sameClip;
    } cases[] = {{AudioClip::kDefaultKeepBytes, true}, {0, false}};
    for (const Case& c : cases) {
        AudioClip::SetKeepBudget(c.budget);
        auto first = AudioClip::Find("BallInHole");
        ASSERT_NE(first, nullptr);
        // The id is compared instead of the address, because a newly loaded clip could be placed
        // where the released one was.
        const uint64_t id = first->id();
        // Drops the test's own reference; from here only the keep budget can hold the clip.
        first.reset();
        auto again = AudioClip::Find("BallInHole");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->id() == id, c.sameClip) << "budget " << c.budget;
    }
    AudioClip::SetKeepBudget(AudioClip::kDefaultKeepBytes);
}

}  // namespace
