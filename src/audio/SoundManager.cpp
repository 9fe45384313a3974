/*
 * Finds sound clips by type, plays menu sounds on one source and holds the master volume, all
 * through the static instance that Awake sets. GetClip and PlayClip go through Lookup, which loads
 * a row's clip on first use and keeps it in loaded_ until the sound directory changes or
 * ClearClips is called. The static calls accept a missing manager: lookups give null, playing does
 * nothing, and SetVolume still applies and stores the value.
 */
#include "audio/SoundManager.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "audio/AtmosphereSoundController.h"
#include "audio/Radio.h"
#include "platform/audio/AudioSystem.h"
#include "progression/GamePrefManager.h"

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(SoundManager);

platform::Ref<SoundManager> SoundManager::instance;

void SoundManager::Fields(platform::FieldVisitor& f) {
    f.Field("clips", clips);
    f.Field("source", source);
}

void SoundManager::Awake() {
    // A second manager leaves before it touches the shared volume or the instance, so the first
    // one stays in charge.
    if (instance && instance.get() != this) {
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    if (!source)
        source = gameObject()->GetComponent<platform::AudioSource>();
    if (!source)
        source = gameObject()->AddComponent<platform::AudioSource>();
    // Interface sounds are not in the tunnel with the golfer.
    source->SetBypassReverbZones(true);
    platform::DontDestroyOnLoad(gameObject());
    platform::AudioListener::SetVolume(GamePrefManager::GetSoundVol());
}

void SoundManager::OnDestroy() {
    // A duplicate is destroyed too, and without this check it would clear the reference to the
    // manager still in use.
    if (instance.get() == this)
        instance = nullptr;
}

std::shared_ptr<platform::AudioClip> SoundManager::GetClip(SoundType soundType) {
    if (!instance)
        return nullptr;
    return instance->Lookup(soundType);
}

std::shared_ptr<platform::AudioClip> SoundManager::Lookup(SoundType soundType) {
    // loaded_ is matched to the table by row only, so clips from another directory must be dropped
    // before a row is reused.
    if (loadedFrom_ != platform::Application::soundDir()) {
        loaded_.clear();
        loadedFrom_ = platform::Application::soundDir();
    }
    loaded_.resize(clips.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].soundType != soundType)
            continue;
        // A failed load leaves the row null, so the next request for this sound tries the bank
        // again.
        if (!loaded_[i])
            loaded_[i] = platform::AudioClip::Find(clips[i].clip);
        if (loaded_[i])
            return loaded_[i];
        // Only the first row of a type counts; a later duplicate is not tried when its clip is
        // missing.
        break;
    }
    Log::E(std::string("CLIP NOT FOUND ") + SoundTypeName(soundType));
    return nullptr;
}

void SoundManager::PlayClip(SoundType soundType, bool loop) {
    if (!instance || !instance->source)
        return;
    std::shared_ptr<platform::AudioClip> clip = GetClip(soundType);
    platform::AudioSource* s = instance->source.get();
    // A missing clip is still assigned, replacing the previous sound, but nothing is started.
    s->SetClip(clip);
    s->SetLoop(loop);
    if (clip)
        s->Play();
}

void SoundManager::SetVolume(float vol) {
    platform::AudioListener::SetVolume(vol);
    GamePrefManager::SetSoundVol(vol);
    if (instance)
        instance->VolumeChange.Invoke(vol);
}

void SoundManager::DestroySoundManager() {
    if (!instance)
        return;
    SoundManager* manager = instance.get();
    // Cleared before the destruction, so static calls made during it find no manager and OnDestroy
    // has nothing left to clear. The local pointer keeps the object reachable for the last line.
    instance = nullptr;
    platform::DestroyImmediate(manager->gameObject());
}

std::vector<SoundClip> SoundManager::BankTable() {
    std::vector<SoundClip> table;
    for (size_t i = 0; i < kSoundTypeCount; ++i) {
        auto type = static_cast<SoundType>(i);
        // Row i holds the type with value i, and its clip name is the type's own name.
        table.push_back({type, SoundTypeName(type)});
    }
    return table;
}

void SoundManager::ClearClips() {
    if (instance) {
        instance->loaded_.clear();
        instance->loadedFrom_.clear();
    }
}

void SoundManager::Report(nlohmann::json& state) const {
    // Keeps a duplicate that is not yet gone from writing the same entry.
    if (instance.get() != this)
        return;
    nlohmann::json audio;
    audio["masterVolume"] = platform::AudioListener::volume();
    AtmosphereSoundController* ambience = AtmosphereSoundController::instance.get();
    audio["ambience"] = {{"playing", ambience && ambience->Playing()},
                         {AtmosphereSoundController::parameterName, ambience ? ambience->AtmosValue() : 0.0f}};
    if (Radio* radio = Radio::instance.get())
        audio["radio"] = {{"RadioEnabled", radio->RadioEnabled()}, {"ConnectionLost", radio->ConnectionLost()},
                          {"volume", radio->radioVolume()},          {"paused", radio->Paused()},
                          {"position", radio->Position()}};
    else
        audio["radio"] = nullptr;
    nlohmann::json starts = nlohmann::json::array();
    if (platform::AudioSystem* system = platform::AudioSystem::Current())
        for (const auto& s : system->clipStarts())
            starts.push_back({{"time", s.time}, {"owner", s.owner}, {"clip", s.clip}, {"volume", s.volume},
                              {"pitch", s.pitch}, {"loop", s.loop}});
    audio["clipStarts"] = starts;
    state["audio"] = audio;
}
