#include "audio/BallSoundController.h"

#include "hole/common/TheBall.h"
#include "platform/engine/ComponentRegistry.h"

CF_REGISTER_COMPONENT(BallSoundController);

void BallSoundController::SetBall(TheBall* ball) {
    ball_ = ball;
}

void BallSoundController::SetEnableCollisionSound(bool enable) {
    collisionSoundEnabled_ = enable;
}

void BallSoundController::PlayBallHit() {}
