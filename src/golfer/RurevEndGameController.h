#pragma once

#include "golfer/RurevController.h"

// The golfer of the ending scene: he walks, never flies, at walking speed in
// physics steps towards a goal that may move on while he walks, and never
// changes height.
class RurevEndGameController : public RurevController {
    CF_COMPONENT(RurevEndGameController)
public:
    // Starts a walk to `position` unless one runs; either way faces and aims at it.
    void MoveRurevToPosition(platform::Vector3 position) override;
    // Moves the goal of the running walk (or starts one).
    void UpdateGoalPosition(platform::Vector3 position);
    // Ends a running walk where he stands, exactly as an arrival would (the
    // arrival callback runs); nothing when no walk runs.
    void FinishedEndWalking();
    // Back to idle; a running walk ends without its arrival.
    void ResetState() override;

    bool walkRunning() const { return walkRunning_; }
    platform::Vector2 goal() const { return goal_; }

    void FixedUpdate() override;

private:
    void EndWalk();

    bool walkRunning_ = false;
    // Seconds of the walk's start still to wait.
    float waitTime_ = 0.0f;
    platform::Vector2 goal_;
};
