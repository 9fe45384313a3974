/*
 * Declares an audio backend that reports itself as silent and simulates playback in memory. Voices
 * live by value in one map, and callers hold only their ids. The game has to call Advance
 * regularly, since nothing else moves a playing voice or ends its clip.
 */
#pragma once

#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace platform {

// Plays to nowhere: voices keep their position, advanced by the game clock, so
// that isPlaying, positions and clip ends behave as on a device.
class NullAudioBackend : public AudioBackend {
public:
    bool silent() const override { return true; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetLowPass(VoiceId voice, bool enabled, float cutoffFrequency) override;
    void SetReverbSend(VoiceId voice, bool send) override;
    VoiceSettings Settings(VoiceId voice) const override;
    void Play(VoiceId voice, float offset) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override;
    float Offset(VoiceId voice) const override;
    void Seek(VoiceId voice, float offset) override;
    // Only remembered, so that reverb() can report it; no voice is affected.
    void SetReverb(bool enabled) override { reverb_ = enabled; }
    bool reverb() const override { return reverb_; }
    void Advance(float seconds) override;

private:
    // A stopped voice has offset 0: each path that stops one also rewinds it.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        VoiceState state = VoiceState::Stopped;
        // Seconds into the clip, kept as a double so that many small frame steps add up with
        // little rounding error.
        double offset = 0.0;
    };
    Voice* Get(VoiceId voice);
    const Voice* Get(VoiceId voice) const;
    static double Normalized(const Voice& v, double offset);

    std::unordered_map<VoiceId, Voice> voices_;
    // Ids start at 1, so 0 is free to mean "no voice".
    VoiceId next_ = 1;
    bool reverb_ = false;
};

}  // namespace platform
