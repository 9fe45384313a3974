/*
 * Plays voices through OpenAL, one source per voice, and shares one uploaded buffer among the
 * voices that use the same clip. Open sets up the device, the context and, where present, the EFX
 * reverb and filter functions; the destructor releases them in reverse. Settings are stored beside
 * each source and sent to it at once, while state and position are read back from OpenAL. A voice
 * holds its clip strongly and the buffer cache holds it weakly, so a buffer can be dropped once
 * its clip has no owner left. Advance must be called regularly for that cleanup.
 */
#include "platform/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace platform {

using QuillonStudio::Debug::Log;

namespace {
// EFX's low-pass is a high-frequency shelf measured at this frequency.
constexpr float kEfxReferenceHz = 5000.0f;

// The gain of a first-order low-pass at `cutoff`, seen at EFX's reference frequency.
float GainHfFor(float cutoff) {
    // Keeps zero and negative cutoffs out of the formula. For scale, a cutoff of 5000 Hz gives
    // about 0.71 and one of 1000 Hz about 0.20.
    cutoff = std::max(cutoff, 1.0f);
    return std::clamp(cutoff / std::sqrt(cutoff * cutoff + kEfxReferenceHz * kEfxReferenceHz), 0.0f, 1.0f);
}
// Without a sound card the audio libraries explain themselves on stderr
// (ALSA alone writes eight lines). Whatever they write while the device opens
// is caught here and handed back, so the game can say it in one line of its own.
class CaughtStderr {
public:
    CaughtStderr() {
        // Text buffered earlier still belongs to the real stderr, so it is flushed before the
        // descriptor is switched.
        std::fflush(stderr);
        sink_ = std::tmpfile();
        // If the temporary file or the duplicate cannot be made, saved_ stays -1, stderr is left
        // alone and Release returns an empty text. The redirection acts on the descriptor, so it
        // covers the whole process, other threads included.
        saved_ = sink_ ? ::dup(STDERR_FILENO) : -1;
        if (saved_ >= 0) ::dup2(::fileno(sink_), STDERR_FILENO);
    }
    // Does nothing after an explicit Release, which resets both members.
    ~CaughtStderr() { Release(); }
    CaughtStderr(const CaughtStderr&) = delete;
    CaughtStderr& operator=(const CaughtStderr&) = delete;

    // Puts stderr back and returns what was written meanwhile.
    std::string Release() {
        std::string text;
        if (saved_ >= 0) {
            // Pushes out what is still buffered while the descriptor points at the sink; later it
            // would reach the real stderr instead.
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
        if (sink_) {
            // The descriptor written to shares its file position with sink_, so reading has to go
            // back to the start first.
            std::rewind(sink_);
            char buffer[512];
            size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, sink_)) > 0) text.append(buffer, n);
            std::fclose(sink_);
            sink_ = nullptr;
        }
        return text;
    }

private:
    std::FILE* sink_ = nullptr;
    int saved_ = -1;
};

// The last line that is not blank, without its line end: "a\nbc\n" gives "bc", and a text of only
// spaces and line breaks gives an empty string.
std::string LastLine(const std::string& text) {
    size_t end = text.find_last_not_of(" \n\r");
    if (end == std::string::npos) return {};
    size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

}  // namespace

// The shared clip keeps its cached buffer from being purged while the source uses it. `filter`
// stays 0 until the voice first needs a low-pass.
struct OpenALAudioBackend::Voice {
    ALuint source = 0;
    ALuint filter = 0;
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
};

struct OpenALAudioBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<VoiceId, Voice> voices;
    struct Buffer {
        // Weak, so that the cache does not keep a clip's sample data alive.
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };
    // Keyed by the clip's id.
    std::unordered_map<uint64_t, Buffer> buffers;

    // Test this flag before using the pointers below, not the pointers themselves: a failed
    // LoadEfx may have filled in some of them.
    bool efx = false;
    ALuint reverbEffect = 0;
    ALuint reverbSlot = 0;
    LPALGENFILTERS alGenFilters = nullptr;
    LPALDELETEFILTERS alDeleteFilters = nullptr;
    LPALFILTERI alFilteri = nullptr;
    LPALFILTERF alFilterf = nullptr;
    LPALGENEFFECTS alGenEffects = nullptr;
    LPALDELETEEFFECTS alDeleteEffects = nullptr;
    LPALEFFECTI alEffecti = nullptr;
    LPALEFFECTF alEffectf = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS alGenAuxiliaryEffectSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS alDeleteAuxiliaryEffectSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI alAuxiliaryEffectSloti = nullptr;

    template <class F>
    bool LoadProc(F& fn, const char* name) {
        fn = reinterpret_cast<F>(alGetProcAddress(name));
        return fn != nullptr;
    }

    // Needs the context to be current, since it looks up functions and creates objects in it. Any
    // missing function or OpenAL error returns false, and the backend then runs without filters
    // and reverb.
    bool LoadEfx() {
        if (!alcIsExtensionPresent(device, "ALC_EXT_EFX"))
            return false;
        bool ok = LoadProc(alGenFilters, "alGenFilters") && LoadProc(alDeleteFilters, "alDeleteFilters") &&
                  LoadProc(alFilteri, "alFilteri") && LoadProc(alFilterf, "alFilterf") &&
                  LoadProc(alGenEffects, "alGenEffects") && LoadProc(alDeleteEffects, "alDeleteEffects") &&
                  LoadProc(alEffecti, "alEffecti") && LoadProc(alEffectf, "alEffectf") &&
                  LoadProc(alGenAuxiliaryEffectSlots, "alGenAuxiliaryEffectSlots") &&
                  LoadProc(alDeleteAuxiliaryEffectSlots, "alDeleteAuxiliaryEffectSlots") &&
                  LoadProc(alAuxiliaryEffectSloti, "alAuxiliaryEffectSloti");
        if (!ok)
            return false;
        // Clears older errors, so that the check at the end speaks only for the calls in between.
        alGetError();
        alGenEffects(1, &reverbEffect);
        alEffecti(reverbEffect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        // A concrete tunnel: long, dense and dark.
        alEffectf(reverbEffect, AL_REVERB_DECAY_TIME, 2.8f);
        alEffectf(reverbEffect, AL_REVERB_DECAY_HFRATIO, 0.6f);
        alEffectf(reverbEffect, AL_REVERB_DENSITY, 1.0f);
        alEffectf(reverbEffect, AL_REVERB_DIFFUSION, 0.9f);
        alEffectf(reverbEffect, AL_REVERB_GAIN, 0.45f);
        alEffectf(reverbEffect, AL_REVERB_LATE_REVERB_GAIN, 1.6f);
        alGenAuxiliaryEffectSlots(1, &reverbSlot);
        // The slot starts out empty: voices may already be connected to it, but they get no reverb
        // until SetReverb puts the effect in.
        alAuxiliaryEffectSloti(reverbSlot, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
        return alGetError() == AL_NO_ERROR;
    }
};

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(std::string& error) {
    // OpenAL Soft reads its log level once, at its first call; a level the user
    // set is kept.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    auto impl = std::make_unique<Impl>();
    // Must come before the device is opened and be released right after, so that later messages
    // reach the real stderr.
    CaughtStderr caught;
    impl->device = alcOpenDevice(nullptr);
    std::string said = caught.Release();
    if (!impl->device) {
        std::string why = LastLine(said);
        error = "no audio device" + (why.empty() ? std::string() : " (" + why + ")");
        return nullptr;
    }
    if (!said.empty())
        Log::D("Audio: opening the device said: " + said);
    // Asks for one auxiliary send per source, the send 0 that CreateVoice and SetReverbSend use
    // for the reverb. The 0 ends the list.
    ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 1, 0};
    impl->context = alcCreateContext(impl->device, attributes);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        error = "cannot create an OpenAL context";
        // No backend exists yet whose destructor could clean up, so the context and the device are
        // released by hand.
        if (impl->context)
            alcDestroyContext(impl->context);
        alcCloseDevice(impl->device);
        return nullptr;
    }
    // Comes after the context is made current, as LoadEfx requires.
    impl->efx = impl->LoadEfx();
    if (!impl->efx)
        Log::W("Audio: the device has no EFX; low-pass filters and reverb are off");
    // The constructor is private, which rules out make_unique. From here on the backend's
    // destructor owns the device and the context.
    std::unique_ptr<OpenALAudioBackend> backend(new OpenALAudioBackend(std::move(impl)));
    const ALCchar* name = alcGetString(backend->impl_->device, ALC_DEVICE_SPECIFIER);
    backend->deviceName_ = name ? name : "";
    return backend;
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The order matters. Sources go first, because OpenAL refuses to delete a buffer or an effect slot
// that a source still uses. The context stays current until all its objects are deleted, and it is
// destroyed before its device is closed.
OpenALAudioBackend::~OpenALAudioBackend() {
    for (auto& [id, v] : impl_->voices) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
        if (v.filter)
            impl_->alDeleteFilters(1, &v.filter);
    }
    impl_->voices.clear();
    for (auto& [id, b] : impl_->buffers) alDeleteBuffers(1, &b.buffer);
    if (impl_->efx) {
        impl_->alDeleteAuxiliaryEffectSlots(1, &impl_->reverbSlot);
        impl_->alDeleteEffects(1, &impl_->reverbEffect);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
    // Closing the device also finishes the file of the wave-writer driver.
    alcCloseDevice(impl_->device);
}

bool OpenALAudioBackend::hasEfx() const {
    return impl_->efx;
}

OpenALAudioBackend::Voice* OpenALAudioBackend::Get(VoiceId voice) {
    auto it = impl_->voices.find(voice);
    return it == impl_->voices.end() ? nullptr : &it->second;
}

const OpenALAudioBackend::Voice* OpenALAudioBackend::Get(VoiceId voice) const {
    auto it = impl_->voices.find(voice);
    return it == impl_->voices.end() ? nullptr : &it->second;
}

VoiceId OpenALAudioBackend::CreateVoice() {
    // Drops any earlier error, which would otherwise look like a failure to create the source.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::E("Audio: the device has no free voice");
        // Ids start at 1, so 0 matches no voice and later calls with it do nothing.
        return 0;
    }
    // Fixed at the listener's own position and without distance rolloff, the source sounds the
    // same wherever the listener is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    if (impl_->efx)
        alSource3i(source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(impl_->reverbSlot), 0,
                   AL_FILTER_NULL);
    VoiceId id = next_++;
    impl_->voices[id].source = source;
    return id;
}

void OpenALAudioBackend::DestroyVoice(VoiceId voice) {
    Voice* v = Get(voice);
    if (!v)
        return;
    alSourceStop(v->source);
    // Detaches the buffer, which stays in the cache for other voices with the same clip.
    alSourcei(v->source, AL_BUFFER, 0);
    alDeleteSources(1, &v->source);
    if (v->filter)
        impl_->alDeleteFilters(1, &v->filter);
    impl_->voices.erase(voice);
}

// Returns the clip's cached buffer or uploads its samples on first use. Returns 0 when the upload
// fails; nothing is cached then, so the next SetClip tries again. The clip must not be null.
unsigned OpenALAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = impl_->buffers.find(clip->id());
    if (it != impl_->buffers.end())
        return it->second.buffer;
    // Frees the buffers of dead clips before more memory is taken.
    PurgeBuffers();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip->data().data(),
                 static_cast<ALsizei>(clip->data().size() * sizeof(int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Ef("Audio: cannot upload clip %s", clip->name());
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    impl_->buffers[clip->id()] = {clip, buffer};
    return buffer;
}

void OpenALAudioBackend::PurgeBuffers() {
    // Voices hold their clips, so an expired clip's buffer is attached nowhere.
    for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = impl_->buffers.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenALAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    Voice* v = Get(voice);
    if (!v)
        return;
    // OpenAL does not accept a new buffer on a playing or paused source.
    alSourceStop(v->source);
    ALuint buffer = clip ? BufferFor(clip) : 0;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    // Replaced only after the source has let go of the old buffer. Until then the old clip must
    // stay alive, because BufferFor may purge the buffers of expired clips. After a failed upload
    // the voice has no clip, and Play ignores it.
    v->clip = buffer ? std::move(clip) : nullptr;
}

void OpenALAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Get(voice)) {
        v->settings.gain = gain;
        alSourcef(v->source, AL_GAIN, gain);
    }
}

void OpenALAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Get(voice)) {
        v->settings.pitch = pitch;
        alSourcef(v->source, AL_PITCH, pitch);
    }
}

void OpenALAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Get(voice)) {
        v->settings.loop = loop;
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

// Brings the source's direct filter in line with the stored settings. Only the direct path is
// filtered; the reverb send keeps the unfiltered signal.
void OpenALAudioBackend::ApplyFilter(Voice& v) {
    if (!impl_->efx)
        return;
    if (!v.settings.lowPass) {
        alSourcei(v.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
        return;
    }
    // Made on first use and kept when the low-pass is switched off, so switching it on again
    // reuses it. It is deleted with the voice.
    if (!v.filter) {
        impl_->alGenFilters(1, &v.filter);
        impl_->alFilteri(v.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    }
    // Low frequencies pass at full level; only the high-frequency gain follows the cutoff.
    impl_->alFilterf(v.filter, AL_LOWPASS_GAIN, 1.0f);
    impl_->alFilterf(v.filter, AL_LOWPASS_GAINHF, GainHfFor(v.settings.cutoffFrequency));
    // A filter's values are copied when it is attached: attach again after a change.
    alSourcei(v.source, AL_DIRECT_FILTER, static_cast<ALint>(v.filter));
}

void OpenALAudioBackend::SetReverbSend(VoiceId voice, bool send) {
    Voice* v = Get(voice);
    if (!v)
        return;
    // Stored even without EFX, so Settings reports what was asked for.
    v->settings.reverbSend = send;
    if (!impl_->efx)
        return;
    const ALint slot = send ? static_cast<ALint>(impl_->reverbSlot) : AL_EFFECTSLOT_NULL;
    alSource3i(v->source, AL_AUXILIARY_SEND_FILTER, slot, 0, AL_FILTER_NULL);
}

void OpenALAudioBackend::SetLowPass(VoiceId voice, bool enabled, float cutoffFrequency) {
    if (Voice* v = Get(voice)) {
        v->settings.lowPass = enabled;
        v->settings.cutoffFrequency = cutoffFrequency;
        ApplyFilter(*v);
    }
}

VoiceSettings OpenALAudioBackend::Settings(VoiceId voice) const {
    const Voice* v = Get(voice);
    return v ? v->settings : VoiceSettings{};
}

void OpenALAudioBackend::Play(VoiceId voice, float offset) {
    Voice* v = Get(voice);
    if (!v || !v->clip)
        return;
    // Stopping first makes a playing or paused voice start afresh at `offset`; a paused source
    // would otherwise just resume.
    alSourceStop(v->source);
    // Seconds to samples: 2.5 s at 44100 Hz is sample 110250. Negative offsets start at 0.
    int sample = std::max(0, static_cast<int>(offset * static_cast<float>(v->clip->frequency())));
    if (sample >= v->clip->samples()) {
        // A start past the end leaves a voice that does not loop stopped. A looping one wraps:
        // sample 110250 in a clip of 88200 starts at 22050.
        if (!v->settings.loop)
            return;
        sample %= v->clip->samples();
    }
    // A stopped source takes the offset when it starts.
    if (sample > 0)
        alSourcei(v->source, AL_SAMPLE_OFFSET, sample);
    alSourcePlay(v->source);
}

void OpenALAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Get(voice))
        alSourcePause(v->source);
}

void OpenALAudioBackend::Resume(VoiceId voice) {
    // State answers Stopped for an unknown voice, so Get cannot return null below. Without the
    // check, playing a source that is not paused would start it from the beginning.
    if (State(voice) == VoiceState::Paused)
        alSourcePlay(Get(voice)->source);
}

void OpenALAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Get(voice))
        alSourceStop(v->source);
}

VoiceState OpenALAudioBackend::State(VoiceId voice) const {
    const Voice* v = Get(voice);
    if (!v)
        return VoiceState::Stopped;
    // Anything but playing or paused counts as stopped, including the initial state of a source
    // that has never played.
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        return VoiceState::Playing;
    if (state == AL_PAUSED)
        return VoiceState::Paused;
    return VoiceState::Stopped;
}

float OpenALAudioBackend::Offset(VoiceId voice) const {
    const Voice* v = Get(voice);
    // The clip is needed for its frequency, which turns the sample position into seconds.
    if (!v || !v->clip || State(voice) == VoiceState::Stopped)
        return 0.0f;
    ALint sample = 0;
    alGetSourcei(v->source, AL_SAMPLE_OFFSET, &sample);
    return static_cast<float>(sample) / static_cast<float>(v->clip->frequency());
}

void OpenALAudioBackend::Seek(VoiceId voice, float offset) {
    Voice* v = Get(voice);
    if (!v || !v->clip || State(voice) == VoiceState::Stopped)
        return;
    int sample = static_cast<int>(offset * static_cast<float>(v->clip->frequency()));
    if (sample >= v->clip->samples()) {
        alSourceStop(v->source);
        return;
    }
    alSourcei(v->source, AL_SAMPLE_OFFSET, std::max(sample, 0));
}

// Switches reverb for all sending voices at once by changing the effect in their shared slot; the
// voices' own sends stay as they are.
void OpenALAudioBackend::SetReverb(bool enabled) {
    reverb_ = enabled;
    if (!impl_->efx)
        return;
    impl_->alAuxiliaryEffectSloti(impl_->reverbSlot, AL_EFFECTSLOT_EFFECT,
                                  enabled ? static_cast<ALint>(impl_->reverbEffect) : AL_EFFECT_NULL);
}

void OpenALAudioBackend::Advance(float) {
    // The device keeps its own time; nothing to step. Drop unused buffers now
    // and then so that clips released by scenes free their memory.
    if (++framesSincePurge_ < 300)
        return;
    framesSincePurge_ = 0;
    PurgeBuffers();
}

}  // namespace platform
