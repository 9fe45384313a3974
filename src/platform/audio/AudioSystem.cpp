/*
 * Owns the backend, the event bank and the lists of things that need a call each frame. The
 * default constructor picks the backend: a wave file if one is named, the silent one when
 * headless, else the sound device with the silent one as fallback. BeginFrame advances the backend
 * first, so the sources and event instances ticked after it see up-to-date voices. Sources are
 * held by Ref and may simply vanish, but event instances are raw pointers and must remove
 * themselves before they die.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/AudioEventBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EventInstance.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALAudioBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace platform {

using QuillonStudio::Debug::Log;

namespace {
// A local static is built on first use, so the name can be set however early the program does so.
std::string& WaveFile() {
    static std::string file;
    return file;
}

// OpenAL Soft reads its configuration when the first device opens, so the
// wave writer is chosen through the environment just before that.
bool ChooseWaveWriter(std::string& error) {
    const std::string conf = WaveFile() + ".alsoft.conf";
    std::FILE* f = std::fopen(conf.c_str(), "w");
    if (!f) {
        error = "cannot write " + conf;
        return false;
    }
    std::fprintf(f, "[general]\ndrivers = wave\n[wave]\nfile = %s\n", WaveFile().c_str());
    std::fclose(f);
    // The final 1 replaces a value already in the environment, so the user's own configuration
    // does not win over the wave file.
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return true;
}

std::unique_ptr<AudioBackend> OpenBackend() {
    if (!WaveFile().empty()) {
        std::string error;
        std::unique_ptr<OpenALAudioBackend> device;
        if (ChooseWaveWriter(error))
            device = OpenALAudioBackend::Open(error);
        if (device) {
            Log::Df("Audio: mixing to %s", WaveFile());
            return device;
        }
        Log::Ef("Audio: cannot write %s: %s; playing silently", WaveFile(), error);
        return std::make_unique<NullAudioBackend>();
    }
    // Comes after the wave file check, so a headless run can still write one.
    if (Application::headless())
        return std::make_unique<NullAudioBackend>();
    std::string error;
    auto device = OpenALAudioBackend::Open(error);
    if (!device) {
        Log::Wf("Audio: %s; playing silently", error);
        return std::make_unique<NullAudioBackend>();
    }
    Log::Df("Audio: playing on %s", device->deviceName());
    return device;
}
}  // namespace

AudioSystem::AudioSystem() : AudioSystem(OpenBackend()) {}

void AudioSystem::SetWaveOutput(const std::string& file) {
    WaveFile() = file;
}

const std::string& AudioSystem::waveOutput() {
    return WaveFile();
}

void AudioSystem::RecordStart(ClipStart start) {
    // The 65th start pushes out the first.
    clipStarts_.push_back(std::move(start));
    while (clipStarts_.size() > kClipStartsKept) clipStarts_.pop_front();
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), events_(std::make_unique<AudioEventBank>()) {}

AudioSystem::~AudioSystem() {
    // Instances may outlive the system. Detaching them while the backend still exists keeps their
    // destructors from calling back into a destroyed system.
    for (EventInstance* instance : instances_) instance->Detach();
    instances_.clear();
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::Install(Engine& engine) {
    if (auto* existing = engine.GetSystem<AudioSystem>())
        return existing;
    return engine.AddSystem<AudioSystem>();
}

bool AudioSystem::silent() const {
    return backend_->silent();
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Dead references are pruned only in BeginFrame, so they may still be in the list here.
    // Sources that ignore the listener just get the same gain again.
    for (auto& source : sources_)
        if (source)
            source->RefreshGain();
}

void AudioSystem::BeginFrame() {
    float dt = Time::unscaledDeltaTime();
    backend_->Advance(dt);
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    float now = Time::unscaledTime();
    // Index loop: a delayed start may create further sources.
    for (size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].get())
            s->AudioTick(now);
    for (size_t i = 0; i < instances_.size(); ++i) instances_[i]->Tick(dt);
}

// A duplicate would be ticked and refreshed twice, hence the search.
void AudioSystem::AddSource(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.emplace_back(source);
}

void AudioSystem::AddReverbZone() {
    // Only the steps between 0 and 1 reach the backend: with two zones, the first one added turns
    // the reverb on and the last one removed turns it off.
    if (++reverbZones_ == 1)
        backend_->SetReverb(true);
}

void AudioSystem::RemoveReverbZone() {
    if (reverbZones_ == 0)
        return;
    if (--reverbZones_ == 0)
        backend_->SetReverb(false);
}

AudioEventBank& AudioSystem::events() {
    // loaded() is also true after a failed try, so a bad file is read and reported once, not on
    // every lookup.
    if (!events_->loaded())
        events_->LoadFile(Application::assetsDir() + "/audio/events.json");
    return *events_;
}

void AudioSystem::AddEventInstance(EventInstance* instance) {
    instances_.push_back(instance);
}

void AudioSystem::RemoveEventInstance(EventInstance* instance) {
    std::erase(instances_, instance);
}

}  // namespace platform
