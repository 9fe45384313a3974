#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform {

// OpenAL Soft on the default device, with EFX for the low-pass filter and the
// reverb send when the device offers it. Non-spatial: every voice plays at the
// listener.
class OpenALAudioBackend : public AudioBackend {
public:
    // Opens the default device; null (with the reason in `error`) when there is none.
    static std::unique_ptr<OpenALAudioBackend> Open(std::string& error);
    ~OpenALAudioBackend() override;

    bool silent() const override { return false; }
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
    void SetReverb(bool enabled) override;
    bool reverb() const override { return reverb_; }
    void Advance(float seconds) override;

    const std::string& deviceName() const { return deviceName_; }
    bool hasEfx() const;

private:
    struct Impl;
    struct Voice;
    explicit OpenALAudioBackend(std::unique_ptr<Impl> impl);
    Voice* Get(VoiceId voice);
    const Voice* Get(VoiceId voice) const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ApplyFilter(Voice& v);
    void PurgeBuffers();

    std::unique_ptr<Impl> impl_;
    VoiceId next_ = 1;
    bool reverb_ = false;
    int framesSincePurge_ = 0;
    std::string deviceName_;
};

}  // namespace platform
