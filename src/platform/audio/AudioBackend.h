#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class AudioClip;

// One playing slot of the mixer. 0 is "no voice".
using VoiceId = uint32_t;

enum class VoiceState { Stopped, Playing, Paused };

// What was last asked of a voice; both backends keep it so that meters and
// tests can read the mixer's view.
struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool lowPass = false;
    float cutoffFrequency = 5000.0f;
    // Whether the voice feeds the shared reverb (reverb zones).
    bool reverbSend = true;
};

// The small interface between the audio components and a device. The silent
// backend advances positions with the game clock; the OpenAL backend plays for
// real. Internal to the audio module: game code uses AudioSource and friends.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // True when nothing reaches a speaker.
    virtual bool silent() const = 0;

    // A new stopped voice, or 0 when the device has no more.
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    // The voice must be stopped; null detaches the clip.
    virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // Cutoff in Hz; applied as the direct-path filter of the voice.
    virtual void SetLowPass(VoiceId voice, bool enabled, float cutoffFrequency) = 0;
    // A voice without the send stays dry whatever reverb zone is active.
    virtual void SetReverbSend(VoiceId voice, bool send) = 0;
    virtual VoiceSettings Settings(VoiceId voice) const = 0;

    // Starts from `offset` seconds into the clip (restarts a playing voice).
    virtual void Play(VoiceId voice, float offset) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual VoiceState State(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for a stopped voice.
    virtual float Offset(VoiceId voice) const = 0;
    // Moves a playing or paused voice to `offset` seconds.
    virtual void Seek(VoiceId voice, float offset) = 0;

    // The one reverb send shared by all voices (reverb zones).
    virtual void SetReverb(bool enabled) = 0;
    virtual bool reverb() const = 0;

    // Once per frame with the frame's unscaled duration.
    virtual void Advance(float seconds) = 0;
};

}  // namespace platform
