#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Component.h"

namespace platform {

class AudioClip;
class AudioSystem;

// Plays one clip at a time on its object. Non-spatial. Deactivating the object
// (or disabling the source) stops it. Needs the engine's AudioSystem.
class AudioSource : public Component {
    CF_COMPONENT(AudioSource)
public:
    ~AudioSource() override;
    // Scene fields: "clip" (a sound bank name), "volume", "pitch", "loop",
    // "playOnAwake", "ignoreListenerVolume", "bypassReverbZones".
    void Fields(FieldVisitor& f) override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the source first.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    // Playback speed factor, clamped to [0, 3].
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // When true the listener's master volume does not scale this source.
    bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
    void SetIgnoreListenerVolume(bool ignore);
    // When true the source stays dry inside reverb zones (radio, interface).
    bool bypassReverbZones() const { return bypassReverbZones_; }
    void SetBypassReverbZones(bool bypass);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Seconds into the clip: 0 once a clip has ended or the source stopped; a
    // paused source keeps its position.
    float time() const;
    // Before playing, the position the next Play starts from. Past the end, a
    // looping clip wraps and a one-shot clip ends.
    void SetTime(float seconds);
    // Playing, or waiting for a delayed start.
    bool isPlaying() const;

    // Starts from the set position (else 0); restarts a playing source,
    // resumes a paused one, replaces a pending delayed start.
    void Play();
    // Starts after `seconds` of unscaled game time; replaces a pending start
    // and stops what is playing now.
    void PlayDelayed(float seconds);
    void Pause();
    void UnPause();
    void Stop();

    // The gain sent to the mixer: volume, times the master volume unless ignored.
    float outputGain() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    // Audio module side.
    void AudioTick(float now);
    void RefreshGain();
    void RefreshFilter();

private:
    AudioSystem* System() const;
    VoiceId EnsureVoice(AudioSystem& system);
    void StartVoice(AudioSystem& system);
    float Normalized(float seconds) const;
    float ComputedGain(const AudioSystem* system) const;
    bool CanPlay(const char* operation) const;
    void ReleaseVoice();

    std::shared_ptr<AudioClip> clip_;
    std::string clipName_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool ignoreListenerVolume_ = false;
    bool playOnAwake_ = false;
    bool bypassReverbZones_ = false;

    VoiceId voice_ = 0;
    AudioSystem* voiceOwner_ = nullptr;
    std::optional<float> pendingTime_;
    std::optional<float> delayedStart_;
};

}  // namespace platform
