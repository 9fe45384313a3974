#pragma once

#include <memory>

#include "audio/SoundType.h"
#include "platform/engine/Behaviour.h"

namespace platform {
class AudioClip;
}

// The game's table of short sounds. For now it hands out the sound bank's
// clip of each SoundType by name; the manager's own source, the master
// volume and its listeners come with the rest of the sound system.
class SoundManager : public platform::Behaviour {
    CF_COMPONENT(SoundManager)
public:
    // The clip of `soundType` from the sound bank (Application::soundDir()),
    // loaded once and kept. None, with the error "CLIP NOT FOUND <name>", when
    // the bank has no such clip; the caller then plays nothing.
    static std::shared_ptr<platform::AudioClip> GetClip(SoundType soundType);
    // Forgets the loaded clips (the next GetClip reads the bank again).
    static void ClearClips();

    bool WantsUpdate() const override { return false; }
};
