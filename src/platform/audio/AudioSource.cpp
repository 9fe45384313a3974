/*
 * Plays a clip through a backend voice that is created on the first start and then reused until
 * the source is destroyed. The settings live in the fields and are copied to the voice when it is
 * made; later setters write the field first and forward it only if a voice exists. Starts come
 * from Play, from Pause on a pending delay and from AudioTick when a delay has run out, and they
 * share StartVoice. Two optionals hold what is still to come: pendingTime_ is the offset of the
 * next start, delayedStart_ the clock time at which it is due.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace platform {

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(AudioSource);

namespace {
constexpr float kMaxPitch = 3.0f;
// Frame times are sums of floats: a start due "now" must not slip a frame.
constexpr float kDueTolerance = 1e-4f;
}  // namespace

AudioSource::~AudioSource() {
    ReleaseVoice();
}

void AudioSource::Fields(FieldVisitor& f) {
    f.Field("clip", clipName_, NameKind::Sound);
    f.Field("volume", volume_);
    f.Field("pitch", pitch_);
    f.Field("loop", loop_);
    f.Field("playOnAwake", playOnAwake_);
    f.Field("ignoreListenerVolume", ignoreListenerVolume_);
    f.Field("bypassReverbZones", bypassReverbZones_);
}

AudioSystem* AudioSource::System() const {
    return AudioSystem::Current();
}

// Scene fields are written without the setters' clamping, so it is done here. A clip assigned
// before Awake wins over the scene's clip name. Registering lets the system tick this source and
// pass on changes of the listener volume.
void AudioSource::Awake() {
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    pitch_ = std::clamp(pitch_, 0.0f, kMaxPitch);
    if (!clip_ && !clipName_.empty())
        clip_ = AudioClip::Find(clipName_);
    if (AudioSystem* system = System())
        system->AddSource(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake_)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoice();
}

// Reached from both OnDestroy and the destructor; the zeroed voice_ turns the second call into a
// no-op.
void AudioSource::ReleaseVoice() {
    if (!voice_)
        return;
    // A voice belongs to the backend that made it; a source outliving its
    // engine has nothing left to release.
    if (AudioSystem* system = System(); system == voiceOwner_)
        system->backend().DestroyVoice(voice_);
    voice_ = 0;
    voiceOwner_ = nullptr;
}

// Setting the same clip again leaves playback alone. Otherwise Stop also drops a pending start and
// a set position, and an existing voice is kept and given the new clip.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_)
        return;
    Stop();
    clip_ = std::move(clip);
    clipName_ = clip_ ? clip_->name() : std::string();
    if (AudioSystem* system = System(); system && voice_)
        system->backend().SetClip(voice_, clip_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    RefreshGain();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
    if (AudioSystem* system = System(); system && voice_)
        system->backend().SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioSystem* system = System(); system && voice_)
        system->backend().SetLoop(voice_, loop_);
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
    ignoreListenerVolume_ = ignore;
    RefreshGain();
}

void AudioSource::SetBypassReverbZones(bool bypass) {
    bypassReverbZones_ = bypass;
    if (AudioSystem* system = System(); system && voice_)
        system->backend().SetReverbSend(voice_, !bypassReverbZones_);
}

// Volume 0.5 under a listener volume of 0.4 gives 0.2, or 0.5 when the listener is ignored.
float AudioSource::ComputedGain(const AudioSystem* system) const {
    float master = ignoreListenerVolume_ || !system ? 1.0f : system->listenerVolume();
    return volume_ * master;
}

// Reads the gain back from the voice if there is one, else computes what a new voice would get.
float AudioSource::outputGain() const {
    AudioSystem* system = System();
    if (system && voice_)
        return system->backend().Settings(voice_).gain;
    return ComputedGain(system);
}

void AudioSource::RefreshGain() {
    if (AudioSystem* system = System(); system && voice_)
        system->backend().SetGain(voice_, ComputedGain(system));
}

// Does nothing before the first start; EnsureVoice calls it for the new voice, so a filter enabled
// earlier still takes effect.
void AudioSource::RefreshFilter() {
    AudioSystem* system = System();
    if (!system || !voice_)
        return;
    auto* filter = GetComponent<AudioLowPassFilter>();
    bool on = filter && filter->filtering();
    system->backend().SetLowPass(voice_, on, filter ? filter->cutoffFrequency() : 5000.0f);
}

VoiceId AudioSource::EnsureVoice(AudioSystem& system) {
    if (voice_)
        return voice_;
    AudioBackend& backend = system.backend();
    voice_ = backend.CreateVoice();
    if (!voice_)
        return 0;
    voiceOwner_ = &system;
    // Covers a source whose Awake ran without a system; one already in the list is not added
    // twice.
    system.AddSource(this);
    backend.SetClip(voice_, clip_);
    backend.SetPitch(voice_, pitch_);
    backend.SetLoop(voice_, loop_);
    backend.SetGain(voice_, ComputedGain(&system));
    backend.SetReverbSend(voice_, !bypassReverbZones_);
    RefreshFilter();
    return voice_;
}

void AudioSource::StartVoice(AudioSystem& system) {
    // Without a voice no start is recorded, and the set position is kept for the next try.
    if (!EnsureVoice(system))
        return;
    // The set position serves one start: after SetTime(3) the first begins at 3 and the next at 0.
    system.backend().Play(voice_, pendingTime_.value_or(0.0f));
    pendingTime_.reset();
    system.RecordStart({Time::unscaledTime(), gameObject() ? gameObject()->name : "", clip_ ? clip_->name() : "",
                        volume_, pitch_, loop_});
}

bool AudioSource::CanPlay(const char* operation) const {
    if (!isActiveAndEnabled()) {
        Log::Wf("AudioSource.%s: %s is disabled or inactive", operation,
                gameObject() ? gameObject()->name : "");
        return false;
    }
    if (!System()) {
        Log::Ef("AudioSource.%s: the engine has no AudioSystem", operation);
        return false;
    }
    // A missing clip refuses without a log message, unlike the two cases above.
    return clip_ != nullptr;
}

void AudioSource::Play() {
    if (!CanPlay("Play"))
        return;
    delayedStart_.reset();
    AudioSystem& system = *System();
    // Tested before the general start, which would begin at the set position or 0 and lose the
    // paused one.
    if (voice_ && system.backend().State(voice_) == VoiceState::Paused) {
        system.backend().Resume(voice_);
        return;
    }
    StartVoice(system);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!CanPlay("PlayDelayed"))
        return;
    if (voice_)
        System()->backend().Stop(voice_);
    // A negative delay counts as 0, and even then the start waits for the next AudioTick.
    delayedStart_ = Time::unscaledTime() + std::max(seconds, 0.0f);
}

void AudioSource::AudioTick(float now) {
    // A start due at 10 is taken at 9.99995, because adding the tolerance of 0.0001 passes 10; at
    // 9.99 it still waits.
    if (!delayedStart_ || now + kDueTolerance < *delayedStart_)
        return;
    // Cleared before the checks below, so a source that has lost its clip or been disabled drops
    // the start instead of trying again each frame.
    delayedStart_.reset();
    AudioSystem* system = System();
    if (system && clip_ && isActiveAndEnabled())
        StartVoice(*system);
}

void AudioSource::Pause() {
    AudioSystem* system = System();
    if (!system)
        return;
    if (delayedStart_) {
        // A pending start becomes a paused one: UnPause begins it.
        delayedStart_.reset();
        StartVoice(*system);
    }
    if (voice_)
        system->backend().Pause(voice_);
}

void AudioSource::UnPause() {
    AudioSystem* system = System();
    if (system && voice_)
        system->backend().Resume(voice_);
}

void AudioSource::Stop() {
    delayedStart_.reset();
    // A position given by SetTime is dropped too, so the next Play begins at 0.
    pendingTime_.reset();
    AudioSystem* system = System();
    if (system && voice_)
        system->backend().Stop(voice_);
}

bool AudioSource::isPlaying() const {
    if (delayedStart_)
        return true;
    AudioSystem* system = System();
    return system && voice_ && system->backend().State(voice_) == VoiceState::Playing;
}

float AudioSource::time() const {
    AudioSystem* system = System();
    if (system && voice_ && system->backend().State(voice_) != VoiceState::Stopped)
        return system->backend().Offset(voice_);
    return pendingTime_.value_or(0.0f);
}

// In a 4 second clip, 9 becomes 1 when looping and 4 when not, and -2 becomes 0. Without a clip
// only the lower bound applies.
float AudioSource::Normalized(float seconds) const {
    seconds = std::max(seconds, 0.0f);
    if (!clip_)
        return seconds;
    float length = clip_->length();
    if (loop_)
        return std::fmod(seconds, length);
    return std::min(seconds, length);
}

void AudioSource::SetTime(float seconds) {
    float t = Normalized(seconds);
    AudioSystem* system = System();
    // A playing or paused voice moves at once; otherwise the position waits for StartVoice.
    if (system && voice_ && system->backend().State(voice_) != VoiceState::Stopped) {
        system->backend().Seek(voice_, t);
        return;
    }
    pendingTime_ = t;
}

}  // namespace platform
