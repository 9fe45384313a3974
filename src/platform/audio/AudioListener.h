#pragma once

namespace platform {

// The listener of a side-view game: always at the camera, so only its master
// volume is of interest.
class AudioListener {
public:
    // Master volume of sampled sound in [0, 1]; 1 when the engine has no audio system.
    static float volume();
    // Clamped to [0, 1]; scales every source that does not ignore it.
    static void SetVolume(float volume);
};

}  // namespace platform
