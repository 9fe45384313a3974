#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class TheBall;

// The ball's sounds. For now it only keeps the switches the ball sets; the
// strike and the collision sounds play nothing yet.
class BallSoundController : public platform::Behaviour {
    CF_COMPONENT(BallSoundController)
public:
    // Once before the first frame, by the ball.
    void SetBall(TheBall* ball);
    // Collision sounds play only while the ball moves under physics.
    void SetEnableCollisionSound(bool enable);
    // The strike.
    void PlayBallHit();

    bool collisionSoundEnabled() const { return collisionSoundEnabled_; }
    bool WantsUpdate() const override { return false; }

private:
    platform::Ref<TheBall> ball_;
    bool collisionSoundEnabled_ = false;
};
