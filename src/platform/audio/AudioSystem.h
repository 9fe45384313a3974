#pragma once

#include <deque>
#include <string>

#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"

namespace platform {

class AudioBackend;
class AudioEventBank;
class AudioSource;
class Engine;
class EventInstance;

// Owns the sound device of one engine. Headless runs, and machines without a
// device, get the silent backend: positions, clip ends and isPlaying behave as
// on a device, advanced by the frame clock. The program and every test that
// plays sound install one (AudioSystem::Install) before the first frame.
class AudioSystem : public EngineSystem {
public:
    // Opens the default device unless Application::headless(); never fails.
    AudioSystem();
    // Plays through the given backend.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current engine's audio system, or null.
    static AudioSystem* Current();
    // The engine's audio system, added first if it has none. Call between
    // frames (not from a component hook).
    static AudioSystem* Install(Engine& engine);

    // Before the first audio system opens: mix to this WAV file through
    // OpenAL Soft's wave writer instead of a sound card (also when headless).
    // Empty: the normal choice.
    static void SetWaveOutput(const std::string& file);
    static const std::string& waveOutput();

    // One start of a clip on a source, as the run report lists them.
    struct ClipStart {
        float time = 0.0f;
        std::string owner;
        std::string clip;
        float volume = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
    };
    static constexpr size_t kClipStartsKept = 64;
    // The latest starts, oldest first.
    const std::deque<ClipStart>& clipStarts() const { return clipStarts_; }
    void RecordStart(ClipStart start);

    // True when nothing reaches a speaker (the silent backend).
    bool silent() const;
    // Master volume of sampled sound, in [0, 1].
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    // Whether an enabled reverb zone is active.
    bool reverbActive() const { return reverbZones_ > 0; }

    void BeginFrame() override;

    // Audio module side.
    AudioBackend& backend() { return *backend_; }
    void AddSource(AudioSource* source);
    void AddReverbZone();
    void RemoveReverbZone();
    AudioEventBank& events();
    void AddEventInstance(EventInstance* instance);
    void RemoveEventInstance(EventInstance* instance);

private:
    std::unique_ptr<AudioBackend> backend_;
    std::unique_ptr<AudioEventBank> events_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<EventInstance*> instances_;
    std::deque<ClipStart> clipStarts_;
    float listenerVolume_ = 1.0f;
    int reverbZones_ = 0;
};

}  // namespace platform
