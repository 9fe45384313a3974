/*
 * Walks the golfer along x in physics steps until he passes a goal that may change on the way. A
 * request starts the animation and a short wait, FixedUpdate then advances him, and arrival and
 * early finish both go through EndWalk. While walkRunning_ is set, a new request changes only
 * facing and goal.
 */
#include "golfer/RurevEndGameController.h"

#include "golfer/RurevAnimationController.h"
#include "golfer/RurevSoundController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"

CF_REGISTER_COMPONENT(RurevEndGameController);

using QuillonStudio::Debug::Log;

void RurevEndGameController::MoveRurevToPosition(platform::Vector3 position) {
    Log::D("Override MoveRurevToPosition");
    if (!walkRunning_) {
        rurevState = RurevStates::MOVING;
        platform::Ref<RurevSoundController> sound = soundController;
        Callback loopStart = [sound] {
            if (sound)
                sound->PlayStartWalking();
        };
        if (animationController)
            animationController->StartWalking(std::move(loopStart));
        else
            loopStart();
        walkRunning_ = true;
        waitTime_ = START_WALK_DELAY;
    }
    FaceTowards(position.x);
    goal_ = {position.x, position.y};
}

void RurevEndGameController::UpdateGoalPosition(platform::Vector3 position) {
    MoveRurevToPosition(position);
}

void RurevEndGameController::FinishedEndWalking() {
    if (!walkRunning_)
        return;
    EndWalk();
}

void RurevEndGameController::ResetState() {
    walkRunning_ = false;
    waitTime_ = 0.0f;
    finishedMoving = nullptr;
    RurevController::ResetState();
}

void RurevEndGameController::FixedUpdate() {
    if (!walkRunning_)
        return;
    const float step = platform::Time::fixedDeltaTime();
    // With a 0.02 s step the 0.263 s wait holds him for 13 steps; the 14th uses it up and already
    // moves him.
    if (waitTime_ > 0.0f) {
        waitTime_ -= step;
        if (waitTime_ > 0.0f)
            return;
    }
    const bool right = facingRight();
    platform::Vector3 p = transform()->position();
    p.x += (right ? 1.0f : -1.0f) * WALKING_SPEED * step;
    transform()->SetPosition(p);
    if (right ? p.x >= goal_.x : p.x <= goal_.x)
        EndWalk();
}

void RurevEndGameController::EndWalk() {
    // Cleared first, because the arrival may run at once and its callback may start a new walk,
    // which clearing afterwards would cancel.
    walkRunning_ = false;
    ArriveOnFoot();
}
