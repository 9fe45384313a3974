/*
 * Turns the ball's physics messages into sounds on two audio sources. A collision goes through
 * Collided with the ball's speed, which plays a ground knock on the secondary source and, for a
 * tag listed in kSurfaces, a surface sound on the primary one. The strike and the cup sounds share
 * the primary source, so a new sound there replaces the clip before it. SetEnableCollisionSound
 * gates collisions only; the strike and the cup play regardless.
 */
#include "audio/BallSoundController.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "audio/SoundManager.h"
#include "hole/common/Tags.h"
#include "hole/common/TheBall.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

CF_REGISTER_COMPONENT(BallSoundController);

namespace {

// What the ball sounds like on each surface: the clip, how fast a hit has to
// be for full volume, and the playback pitch.
struct Surface {
    std::string_view tag;
    SoundType sound;
    float fullAt;
    float pitch;
};

constexpr std::array<Surface, 10> kSurfaces = {{
    {Tags::TANK, SoundType::TankHit, BallSoundController::maxMagnitude, 1.0f},
    {Tags::DUMPSTER, SoundType::DumpsterHit, BallSoundController::maxMagnitude, 1.0f},
    {Tags::METALCONTAINER, SoundType::MetalContanerHit, BallSoundController::maxMagnitude, 1.0f},
    {Tags::BALCONYFENCE, SoundType::BallHitBallcony, BallSoundController::maxMagnitudeBalcony, 1.0f},
    {Tags::PITCHED_BALCONY_HIT, SoundType::BallHitBallcony, BallSoundController::maxMagnitudeBalcony, 2.5f},
    {Tags::REDCAR, SoundType::RedCarHit, BallSoundController::maxMagnitudeBalcony, 1.0f},
    {Tags::BARREL, SoundType::BarrelHit, BallSoundController::maxMagnitudeBalcony, 1.0f},
    {Tags::BILBOARD, SoundType::BallHitsBilboard, BallSoundController::maxMagnitudeBalcony, 1.0f},
    {Tags::BOX, SoundType::BallHitsCardboard, BallSoundController::maxMagnitudeBalcony, 1.0f},
    {Tags::PIPE, SoundType::BallHitPipe, BallSoundController::maxMagnitudeBalcony, 1.0f},
}};

bool IsCup(const std::string& tag) {
    return tag == Tags::HOLE || tag == Tags::HOLE_WC;
}

}  // namespace

void BallSoundController::Fields(platform::FieldVisitor& f) {
    f.Field("primaryAudioSource", primaryAudioSource);
    f.Field("secondaryAudioSource", secondaryAudioSource);
    f.Field("collisionSoundEnabled", collisionSoundEnabled_);
}

void BallSoundController::SetBall(TheBall* ball) {
    ball_ = ball;
}

void BallSoundController::SetEnableCollisionSound(bool enable) {
    collisionSoundEnabled_ = enable;
}

void BallSoundController::PlayBallHit() {
    Play(primaryAudioSource.get(), SoundType::RurevBallHit, 1.0f, 1.0f);
}

// Prefers the body of the ball given to SetBall, then the one on this object. With neither the
// speed is 0, which still leaves the ground knock at its lowest volume.
float BallSoundController::BallSpeed() const {
    platform::Rigidbody2D* body = ball_ && ball_->rb2d ? ball_->rb2d.get() : nullptr;
    // A loose ball (the sound testbed's) has no TheBall: its own body counts.
    if (!body && gameObject())
        body = gameObject()->GetComponent<platform::Rigidbody2D>();
    return body ? body->velocity().magnitude() : 0.0f;
}

void BallSoundController::OnCollisionEnter2D(const platform::Collision2D& collision) {
    Collided(collision.collider ? collision.collider->tag() : std::string(), BallSpeed());
}

void BallSoundController::OnTriggerEnter2D(platform::Collider2D& other) {
    EnteredTrigger(other.tag());
}

void BallSoundController::OnTriggerExit2D(platform::Collider2D& other) {
    LeftTrigger(other.tag());
}

void BallSoundController::Collided(const std::string& tag, float speed) {
    if (!collisionSoundEnabled_)
        return;
    // At speed 4 the knock plays at 4 / 10 = 0.4; at 0.5 the floor lifts 0.05 to 0.1, and from 10
    // upwards it stays at 1. Its separate source lets it sound together with the surface clip.
    Play(secondaryAudioSource.get(), SoundType::BallHitGround,
         std::clamp(speed / maxMagnitude, 0.1f, 1.0f), 1.0f);
    for (const Surface& s : kSurfaces) {
        if (s.tag != tag)
            continue;
        // There is no floor here, so a slow touch fades towards silence: on a barrel, speed 0.5
        // gives 0.5 / 5 = 0.1 and speed 4 gives 0.8.
        Play(primaryAudioSource.get(), s.sound, std::min(speed / s.fullAt, 1.0f), s.pitch);
        return;
    }
}

void BallSoundController::EnteredTrigger(const std::string& tag) {
    if (tag == Tags::HOLE)
        Play(primaryAudioSource.get(), SoundType::BallInHole, 1.0f, 1.0f);
    else if (tag == Tags::HOLE_WC)
        Play(primaryAudioSource.get(), SoundType::BallLandsInToiled, 1.0f, 1.0f);
}

void BallSoundController::LeftTrigger(const std::string& tag) {
    // This stops whatever the primary source is playing at that moment, not just a cup sound.
    if (IsCup(tag) && primaryAudioSource)
        primaryAudioSource->Stop();
}

void BallSoundController::Play(platform::AudioSource* source, SoundType type, float volume, float pitch) {
    if (!source)
        return;
    source->SetClip(SoundManager::GetClip(type));
    source->SetLoop(false);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    if (source->clip())
        source->Play();
}
