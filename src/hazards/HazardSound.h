#pragma once

#include "audio/SoundType.h"

namespace platform {
class AudioSource;
class GameObject;
}  // namespace platform

// How the hazards and splashes sound: each on its own source, one shot of the
// sound table's clip, never looping.
class HazardSound {
public:
    // A fresh source on `owner` for the component's sounds.
    static platform::AudioSource* AddSource(platform::GameObject* owner);
    // Plays `type` once on `source`; nothing without a source.
    static void PlayOnce(platform::AudioSource* source, SoundType type);
};
