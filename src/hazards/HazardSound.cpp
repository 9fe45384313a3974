/*
 * Gives a hazard an audio source of its own and plays single sounds on it. A null owner yields a
 * null source, which PlayOnce accepts without a sound.
 */
#include "hazards/HazardSound.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

platform::AudioSource* HazardSound::AddSource(platform::GameObject* owner) {
    if (!owner)
        return nullptr;
    auto* source = owner->AddComponent<platform::AudioSource>();
    source->SetPlayOnAwake(false);
    return source;
}

void HazardSound::PlayOnce(platform::AudioSource* source, SoundType type) {
    if (!source)
        return;
    source->SetClip(SoundManager::GetClip(type));
    source->SetLoop(false);
    source->Play();
}
