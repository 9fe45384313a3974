/*
 * Forwards the master volume to the current AudioSystem; without one a new value is dropped and
 * reads give 1.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace platform {

float AudioListener::volume() {
    AudioSystem* system = AudioSystem::Current();
    return system ? system->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Current())
        system->SetListenerVolume(volume);
}

}  // namespace platform
