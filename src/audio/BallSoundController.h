#pragma once

#include <string>

#include "audio/SoundType.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class AudioSource;
}
class TheBall;

// The ball's sounds: the strike, a ground knock on every collision, a surface
// sound by the tag of what it hit, and the cup.
class BallSoundController : public platform::Behaviour {
    CF_COMPONENT(BallSoundController)
public:
    static constexpr float maxMagnitude = 10.0f;
    static constexpr float maxMagnitudeBalcony = 5.0f;

    platform::Ref<platform::AudioSource> primaryAudioSource;
    platform::Ref<platform::AudioSource> secondaryAudioSource;

    // Once before the first frame, by the ball.
    void SetBall(TheBall* ball);
    // Collision sounds play only while the ball moves under physics.
    void SetEnableCollisionSound(bool enable);
    // The strike.
    void PlayBallHit();

    // A collision at `speed` with an object tagged `tag` (the physics message
    // lands here with the ball's speed at that moment).
    void Collided(const std::string& tag, float speed);
    void EnteredTrigger(const std::string& tag);
    void LeftTrigger(const std::string& tag);

    bool collisionSoundEnabled() const { return collisionSoundEnabled_; }
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    float BallSpeed() const;
    static void Play(platform::AudioSource* source, SoundType type, float volume, float pitch);

    platform::Ref<TheBall> ball_;
    bool collisionSoundEnabled_ = false;
};
