#pragma once

#include <string>

#include "platform/audio/WavFile.h"

namespace platform {

// Decodes Ogg Vorbis files (the sound bank's format) to interleaved 16-bit PCM, the whole clip at once.
// Internal to the audio module.
class OggFile {
public:
    // False with a reason in `error` for a missing, damaged or unsupported file.
    static bool Read(const std::string& path, WavData& out, std::string& error);
};

}  // namespace platform
