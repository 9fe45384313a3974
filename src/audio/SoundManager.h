#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundClip.h"
#include "audio/SoundType.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

// The game's table of short sounds and the master volume of sampled sound.
// One lives at a time, across scene loads; a second one destroys itself. The
// menu clicks play on its own source; everything else fetches clips from it.
class SoundManager : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(SoundManager)
public:
    // Filled in the scene that holds the manager.
    std::vector<SoundClip> clips;
    platform::Ref<platform::AudioSource> source;
    platform::Event<float> VolumeChange;

    static platform::Ref<SoundManager> instance;

    // The clip of the first table row for `soundType`. None without a manager;
    // none with "CLIP NOT FOUND <name>" when no row (or no bank clip) matches.
    static std::shared_ptr<platform::AudioClip> GetClip(SoundType soundType);
    // Puts the clip on the manager's own source and starts it.
    static void PlayClip(SoundType soundType, bool loop);
    // Master volume, stored as the sound volume, then every listener hears it.
    // Stores even without a manager.
    static void SetVolume(float vol);
    template <class T>
    static void AddToVolChange(T* owner, void (T::*operation)(float)) {
        if (instance)
            instance->VolumeChange.Add(owner, operation);
    }
    template <class T>
    static void RemoveToVolChange(T* owner, void (T::*operation)(float)) {
        if (instance)
            instance->VolumeChange.Remove(owner, operation);
    }
    // At once; the next scene that holds a manager makes a fresh one.
    static void DestroySoundManager();

    // Every sound to the bank clip of its own name: the table the prefab holds.
    static std::vector<SoundClip> BankTable();
    // Forgets the loaded clips (the next GetClip reads the bank again).
    static void ClearClips();

    // Adds `audio`: master volume, ambience, radio and the latest clip starts.
    void Report(nlohmann::json& state) const override;

    void Awake() override;
    void OnDestroy() override;
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    std::shared_ptr<platform::AudioClip> Lookup(SoundType soundType);

    // Loaded clips by table row, and the bank they came from.
    std::vector<std::shared_ptr<platform::AudioClip>> loaded_;
    std::string loadedFrom_;
};
