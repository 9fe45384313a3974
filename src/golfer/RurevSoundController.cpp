/*
 * Maps the golfer's events to clips on three audio sources. Most operations go through Play, which
 * sets the source up afresh and starts it at once or after a delay. The power tone is handled
 * apart, since it has to change while it sounds. Body sounds share the primary source, so a later
 * one takes that source over from the one before.
 */
#include "golfer/RurevSoundController.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"

CF_REGISTER_COMPONENT(RurevSoundController);

using QuillonStudio::Debug::Log;

void RurevSoundController::Fields(platform::FieldVisitor& f) {
    f.Field("audioSourcePrimary", audioSourcePrimary);
    f.Field("audioSourceSecondary", audioSourceSecondary);
    f.Field("audioSourceLowPriority", audioSourceLowPriority);
}

// Volume and loop flag are set on each call because sounds share a source: a swing after the
// breathing loop would otherwise inherit its looping and half volume. Pitch is left alone, as only
// the power tone changes it, on its own source.
void RurevSoundController::Play(platform::AudioSource* source, SoundType type, float volume, bool loop,
                                float delay) {
    if (!source)
        return;
    source->SetVolume(volume);
    source->SetLoop(loop);
    source->SetClip(SoundManager::GetClip(type));
    if (delay > 0.0f)
        source->PlayDelayed(delay);
    else
        source->Play();
}

void RurevSoundController::PlayIdle() {
    Play(audioSourcePrimary.get(), SoundType::RurevBreathe, breathingVolume, true);
}

void RurevSoundController::PlayPrepareForShot() {
    Play(audioSourceSecondary.get(), SoundType::RurevBallPrepareToHit, 1.0f, false);
}

void RurevSoundController::PlayGeiger(float power) {
    platform::AudioSource* source = audioSourceLowPriority.get();
    if (!source)
        return;
    // Linear between the two limits, without clamping: with the default fields, power 0.5 gives
    // volume 0.45 and pitch 1.0, and power above 1 goes beyond the maximum.
    source->SetVolume(minVolLowPrio + (maxVolLowPrio - minVolLowPrio) * power);
    source->SetLoop(false);
    source->SetClip(SoundManager::GetClip(SoundType::RurevBallPowerMed));
    source->SetPitch(minSpeedLowPrio + (maxSpeedLowPrio - minSpeedLowPrio) * power);
    // Repeated calls only retune a tone that is still playing; starting it each time would keep
    // throwing it back to its beginning. As it does not loop, the next call after its end starts
    // it again.
    if (!source->isPlaying())
        source->Play();
}

void RurevSoundController::StopGeiger() {
    if (audioSourceLowPriority)
        audioSourceLowPriority->Stop();
}

void RurevSoundController::PlaySwingToBallStrong() {
    Play(audioSourcePrimary.get(), SoundType::RurevBallSwingStrong, 1.0f, false, STRONG_SWING_DELAY);
}

// Shares its clip with the put and low-angle swings; only the start delay tells the three apart
// (0.9, 0.75 and 1.3 s).
void RurevSoundController::PlaySwingToBallMedium() {
    Log::D("PLAY SOUND LOW SWING");
    Play(audioSourcePrimary.get(), SoundType::RurevBallSwingPut, 1.0f, false, MEDIUM_SWING_DELAY);
}

void RurevSoundController::PlaySwingToBallPut() {
    Log::D("PLAY SOUND LOW SWING");
    Play(audioSourcePrimary.get(), SoundType::RurevBallSwingPut, 1.0f, false, PUT_SWING_DELAY);
}

void RurevSoundController::PlaySwingToBallLowAngle() {
    Log::D("PLAY SOUND LOW SWING");
    Play(audioSourcePrimary.get(), SoundType::RurevBallSwingPut, 1.0f, false, LOW_SWING_DELAY);
}

void RurevSoundController::PlayStartWalking() {
    Play(audioSourcePrimary.get(), SoundType::RurevWalkingLoop, walikingVolume, true);
}

// Stops whatever the primary source is playing, not just the steps, so it has to come before the
// next body sound is started.
void RurevSoundController::PlayStopWalking() {
    platform::AudioSource* source = audioSourcePrimary.get();
    if (!source)
        return;
    source->SetVolume(walikingVolume);
    source->SetLoop(false);
    source->Stop();
}

void RurevSoundController::PlayInFlight() {
    Play(audioSourcePrimary.get(), SoundType::RurevFlightFlyingLoop, 1.0f, true);
}

void RurevSoundController::PlayFlightLanding() {
    Play(audioSourcePrimary.get(), SoundType::RurevFlightLanding, 1.0f, false, LANDING_DELAY);
}

void RurevSoundController::PlayHappyAnim() {
    Play(audioSourcePrimary.get(), SoundType::CheerAnimation, 1.0f, false);
}

void RurevSoundController::PlayAngryAnim() {
    static constexpr SoundType grunts[] = {SoundType::AngryAnimation, SoundType::AngryAnimation1,
                                           SoundType::AngryAnimation2, SoundType::AngryAnimation3};
    // The pick indexes the array directly, so the bound 4 must change with the number of entries.
    const int pick = platform::Random::Range(0, 4);
    Play(audioSourcePrimary.get(), grunts[pick], 1.0f, false);
}
