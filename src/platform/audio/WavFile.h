#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The sample data of a RIFF/WAVE file, converted to interleaved 16-bit PCM.
struct WavData {
    int channels = 0;
    int frequency = 0;
    std::vector<int16_t> samples;
};

// Reads WAVE files: PCM of 8, 16, 24 or 32 bits or 32-bit float, plain or
// WAVE_FORMAT_EXTENSIBLE, any channel count. Internal to the audio module.
class WavFile {
public:
    // Parses a whole file held in memory; false with a reason in `error`.
    static bool Parse(const std::vector<uint8_t>& bytes, WavData& out, std::string& error);
    // Reads and parses a file; false with a reason in `error`.
    static bool Read(const std::string& path, WavData& out, std::string& error);
};

}  // namespace platform
