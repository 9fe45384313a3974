/*
 * Turns a WAV file into interleaved 16-bit samples. Read loads the whole file into memory and
 * Parse walks its RIFF chunks: the fmt chunk is checked and kept, the data chunk is converted
 * sample by sample and ends the walk, and other chunks are skipped. The fmt chunk has to come
 * before the data chunk, since the conversion depends on it. The output is written only once a
 * usable data chunk is found.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace platform {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Assembled byte by byte, because WAV is little-endian; this works at any alignment and on any
// host.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
};

// `p` must have `size` readable bytes, which Parse checks before the call.
bool ReadFormat(const uint8_t* p, uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "fmt chunk too short";
        return false;
    }
    f.tag = U16(p);
    f.channels = U16(p + 2);
    f.frequency = static_cast<int>(U32(p + 4));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        // The sub-format's tag sits in bytes 24 and 25, so 26 bytes are the least that will do.
        if (size < 26) {
            error = "extensible fmt chunk too short";
            return false;
        }
        // The sub-format GUID begins with the plain format tag.
        f.tag = U16(p + 24);
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
        error = "unsupported sample format " + std::to_string(f.tag) + " (PCM or float only)";
        return false;
    }
    bool bitsOk =
        f.tag == kFormatFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    if (!bitsOk) {
        error = "unsupported sample size of " + std::to_string(f.bits) + " bits";
        return false;
    }
    // Stereo 16-bit, for example, must have a block size of 4. This also makes sure that
    // blockAlign is not zero, as Parse divides by it. A rate too large for an int turns negative
    // and is refused here too.
    if (f.channels < 1 || f.frequency <= 0 || f.blockAlign != f.channels * f.bits / 8) {
        error = "inconsistent fmt chunk";
        return false;
    }
    return true;
}

// Converts one sample. The 8, 16 and 24-bit cases need no look at the tag, since ReadFormat
// accepts float only with 32 bits.
int16_t ToPcm16(const uint8_t* p, const Format& f) {
    switch (f.bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            return static_cast<int16_t>((static_cast<int>(p[0]) - 128) * 256);
        case 16:
            return static_cast<int16_t>(U16(p));
        case 24:
            // Keeps the upper two of the three bytes; the lowest one is dropped.
            return static_cast<int16_t>(U16(p + 1));
        default:
            break;
    }
    if (f.tag == kFormatFloat) {
        float v;
        std::memcpy(&v, p, sizeof v);
        // Only NaN differs from itself. It becomes silence, since clamp would let it through and
        // its conversion to an integer is undefined.
        if (!(v == v))
            v = 0.0f;
        v = std::clamp(v, -1.0f, 1.0f);
        return static_cast<int16_t>(v * 32767.0f);
    }
    // 32-bit integer PCM: the upper two bytes are kept.
    return static_cast<int16_t>(U16(p + 2));
}

}  // namespace

bool WavFile::Parse(const std::vector<uint8_t>& bytes, WavData& out, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    size_t pos = 12;
    // Goes on only while a full 8-byte chunk header is left.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        uint32_t size = U32(chunk + 4);
        size_t available = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size > available) {
                error = "truncated fmt chunk";
                return false;
            }
            if (!ReadFormat(chunk + 8, size, format, error))
                return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before fmt chunk";
                return false;
            }
            // A writer that was cut off leaves a size larger than the file:
            // keep what is there.
            size_t bytesThere = std::min<size_t>(size, available);
            // Rounds down to whole frames: 10 bytes with a block size of 4 give 2 frames, and the
            // last 2 bytes are ignored.
            size_t frames = bytesThere / static_cast<size_t>(format.blockAlign);
            if (frames == 0) {
                error = "no sample data";
                return false;
            }
            size_t count = frames * static_cast<size_t>(format.channels);
            out.channels = format.channels;
            out.frequency = format.frequency;
            out.samples.resize(count);
            const uint8_t* p = chunk + 8;
            size_t step = static_cast<size_t>(format.bits / 8);
            for (size_t i = 0; i < count; ++i) out.samples[i] = ToPcm16(p + i * step, format);
            return true;
        }
        // Chunks are padded to an even length, which their size leaves out: a size of 5 moves on
        // by 8 + 5 + 1 = 14 bytes.
        pos += 8 + static_cast<size_t>(size) + (size & 1u);
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return false;
}

bool WavFile::Read(const std::string& path, WavData& out, std::string& error) {
    // Opened at the end, so that tellg gives the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open file";
        return false;
    }
    std::streamoff size = in.tellg();
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(size, 0)));
    in.seekg(0);
    // An empty file passes this read of zero bytes and is then refused by Parse as too short.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read file";
        return false;
    }
    return Parse(bytes, out, error);
}

}  // namespace platform
