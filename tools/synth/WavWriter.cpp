/*
 * Encodes a clip as a 16-bit PCM WAV file. The whole file is built in memory, header first and
 * then the samples, with stereo interleaved left before right, and goes to disk in one write.
 * Numbers are split into bytes by hand, low byte first, so the result does not depend on the
 * host's byte order.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace synth {

namespace {
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}
int16_t ToPcm(float v) {
    // Clamping first keeps loud samples from wrapping round; full scale maps to ±32767.
    float c = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(std::lround(c));
}
}  // namespace

bool WavWriter::Write(const std::string& path, const Sound& sound, std::string& error) {
    uint16_t channels = sound.stereo() ? 2 : 1;
    uint32_t frames = static_cast<uint32_t>(sound.left.size());
    uint32_t dataBytes = frames * channels * 2u;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 36 remaining header bytes plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, static_cast<uint32_t>(sound.rate));
    // Bytes per second: stereo at 44100 Hz gives 176400.
    Put32(out, static_cast<uint32_t>(sound.rate) * channels * 2u);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        Put16(out, static_cast<uint16_t>(ToPcm(sound.left[i])));
        if (channels == 2)
            Put16(out, static_cast<uint16_t>(ToPcm(sound.right[i])));
    }
    // An existing file at this path is replaced.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace synth
