#pragma once

#include <string>

#include "Sound.h"

namespace synth {

// Writes 16-bit PCM WAVE files. Samples beyond ±1 are clipped.
class WavWriter {
public:
    // False with a reason in `error` when the file cannot be written.
    static bool Write(const std::string& path, const Sound& sound, std::string& error);
};

}  // namespace synth
