#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class AudioSource;
}

// The in-game radio: one long looping broadcast that keeps its on/off choice,
// volume and position across scenes and runs. Without reception it cuts out
// through a burst of interference noise and comes back the same way.
class Radio : public platform::Behaviour {
    CF_COMPONENT(Radio)
public:
    static constexpr float fadeTime = 0.5f;
    // Reception changes take the broadcast's level while the noise peaks.
    static constexpr float interferenceDelay = 1.0f;
    static constexpr float noiseRise = 1.0f;
    static constexpr float noiseHold = 0.5f;

    static platform::Ref<Radio> instance;

    platform::Ref<platform::AudioSource> radioSource;
    // The broadcast, by bank clip name.
    std::string clip = "RadioBroadcast";
    platform::Ref<platform::AudioSource> interfirenceSource;
    platform::Ref<platform::AudioSource> interfirenceSource2;

    bool RadioEnabled() const { return radioEnabled_; }
    bool ConnectionLost() const { return connectionLost_; }
    float radioVolume() const { return radioVolume_; }
    float radioTime() const { return radioTime_; }

    void StartRadio();
    void StopRadio();
    void StartWithInterfirence();
    void StopWithInterfirence();
    void SetRadioVolume(float vol);
    void SetRadioEnabled(bool enable);
    // The broadcast's position now, seconds.
    float Position() const;
    bool Paused() const;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    void Setup();
    void StartFade(bool active, bool pauseAtEnd, float delay);
    platform::Routine FadeRadio(bool active, std::function<void()> callback, float delay);
    platform::Routine PlayInterfirence(bool stop);
    void StorePosition();
    void ApplyVolume(float vol);
    void SetNoise(float a, float b);

    platform::Coroutine fade_;
    bool radioEnabled_ = true;
    bool connectionLost_ = false;
    float radioVolume_ = 0.28f;
    float radioTime_ = 0.0f;
    bool positionIsPlayers_ = true;
};
