#pragma once

#include <string>

#include "Sound.h"

namespace synth {

// Writes Ogg Vorbis files. The stream's serial number comes from the clip's name, so the same sound
// always gives the same bytes and the bank stays reproducible.
class OggWriter {
public:
    // Vorbis VBR quality (-0.1 .. 1); 0.4 is transparent enough for the game's effects and beds.
    static constexpr float kQuality = 0.4f;
    // False with a reason in `error` when the sound cannot be encoded or the file written.
    static bool Write(const std::string& path, const std::string& name, const Sound& sound, std::string& error);
};

}  // namespace synth
