/*
 * Counts itself in the AudioSystem's reverb zones while enabled. counted_ pairs each add with at
 * most one remove, so one zone cannot take away another's share.
 */
#include "platform/audio/AudioReverbZone.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/ComponentRegistry.h"

namespace platform {

CF_REGISTER_COMPONENT(AudioReverbZone);

void AudioReverbZone::OnEnable() {
    AudioSystem* system = AudioSystem::Current();
    if (!system || counted_)
        return;
    system->AddReverbZone();
    counted_ = true;
}

void AudioReverbZone::OnDisable() {
    AudioSystem* system = AudioSystem::Current();
    if (!system || !counted_)
        return;
    system->RemoveReverbZone();
    counted_ = false;
}

}  // namespace platform
