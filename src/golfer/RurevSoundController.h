#pragma once

#include "audio/SoundType.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class AudioSource;
}

// The golfer's sounds on three sources of his own: body sounds (breathing,
// steps, jet pack, swings, reactions) on the primary, the shot preparation on
// the secondary, and the power tone that rises while the player aims on the
// low-priority one. One operation per event of the golfer controller.
class RurevSoundController : public platform::Behaviour {
    CF_COMPONENT(RurevSoundController)
public:
    platform::Ref<platform::AudioSource> audioSourcePrimary;
    platform::Ref<platform::AudioSource> audioSourceSecondary;
    platform::Ref<platform::AudioSource> audioSourceLowPriority;

    // Power tone: volume and pitch at no power and their rise to full power.
    float minVolLowPrio = 0.2f;
    float maxVolLowPrio = 0.7f;
    float minSpeedLowPrio = 0.5f;
    float maxSpeedLowPrio = 1.5f;
    float walikingVolume = 0.4f;
    float breathingVolume = 0.5f;

    // Start delays of the swing sounds (seconds), so the whoosh meets the hit.
    static constexpr float STRONG_SWING_DELAY = 0.6f;
    static constexpr float MEDIUM_SWING_DELAY = 0.9f;
    static constexpr float PUT_SWING_DELAY = 0.75f;
    static constexpr float LOW_SWING_DELAY = 1.3f;
    static constexpr float LANDING_DELAY = 0.5f;

    void PlayIdle();
    void PlayPrepareForShot();
    // `power` 0..1 of full power: sets the tone's volume and pitch; starts it
    // only when it is not already playing.
    void PlayGeiger(float power);
    void StopGeiger();
    void PlaySwingToBallStrong();
    void PlaySwingToBallMedium();
    void PlaySwingToBallPut();
    void PlaySwingToBallLowAngle();
    void PlayStartWalking();
    void PlayStopWalking();
    void PlayInFlight();
    void PlayFlightLanding();
    void PlayHappyAnim();
    // One of the four angry grunts, drawn uniformly.
    void PlayAngryAnim();

    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    // Volume, loop flag and clip in that order, then a start now (delay 0) or
    // after `delay` seconds. A missing source plays nothing.
    static void Play(platform::AudioSource* source, SoundType type, float volume, bool loop,
                     float delay = 0.0f);
};
