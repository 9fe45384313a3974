/*
 * Stands in for the objects around a hole, so a test can script their answers and afterwards read
 * what the hole asked of them. The golfer and camera doubles note a call, then hand it to the real
 * base class, swallow it, complete it on the spot or park its callback for the test to invoke. The
 * hazard and mechanism doubles reply with a flag the test sets and count questions apart from
 * executions. Counts and lists are not cleared by a reset, so they hold totals since construction.
 */
#pragma once

#include <vector>

#include "camera/CameraController.h"
#include "golfer/RurevController.h"
#include "hazards/DelayedHazard.h"
#include "hazards/InstantHazard.h"
#include "hole/common/ResetableGameObject.h"
#include "mechanisms/ControlObjectFinished.h"
#include "mechanisms/ControlObjectResume.h"
#include "platform/engine/Vector3.h"

// The golfer placeholder, recording what the hole asked of him.
class RecordingRurev : public RurevController {
    CF_COMPONENT(RecordingRurev)
public:
    std::vector<bool> angryFlags;
    std::vector<platform::Vector3> moveTargets;
    std::vector<bool> onlyWalkFlags;
    int luckyAnimations = 0;
    int hazardCalls = 0;
    int resets = 0;
    // When set, moves never arrive by themselves: the test calls `heldArrivals`.
    bool holdMoves = false;
    std::vector<Callback> heldArrivals;

    void MoveToBall(platform::Vector3 position, Callback callback, Callback touchDown,
                    bool withAnghyAnim) override {
        // Noted before the base class runs, so the entry is there even if the base completes the
        // move inside this call.
        angryFlags.push_back(withAnghyAnim);
        RurevController::MoveToBall(position, std::move(callback), std::move(touchDown), withAnghyAnim);
    }
    void MoveRurevTo(platform::Vector3 position, Callback reached, Callback touchDown,
                     bool onlyWalk) override {
        moveTargets.push_back(position);
        onlyWalkFlags.push_back(onlyWalk);
        // The hole's tests are about the referee, not the walk: arrive at once.
        (void)touchDown;
        // A held move leaves the golfer where he is, and running the held callback later does not
        // move him either; it just tells the hole that he arrived.
        if (holdMoves) {
            heldArrivals.push_back(std::move(reached));
            return;
        }
        // The position is set first, so the callback already sees him at his target.
        transform()->SetPosition(position);
        if (reached) reached();
    }
    void HazardOccured() override { ++hazardCalls; }
    void ExecuteLuckyShotAnimation(Callback callback) override {
        ++luckyAnimations;
        RurevController::ExecuteLuckyShotAnimation(std::move(callback));
    }
    // Counted only: the base class's own reset does not run.
    void ResetState() override { ++resets; }
};

// The camera placeholder, recording the starting view and the pan.
class RecordingCamera : public CameraController {
    CF_COMPONENT(RecordingCamera)
public:
    int startingPositions = 0;
    int startingPositionsFinished = 0;
    // Shared by both starting methods, so read it together with their counters to know which one
    // wrote it.
    platform::Vector3 startingPoint;
    int pans = 0;
    int resets = 0;
    int menuSwitches = 0;
    // When set, the return glides never arrive by themselves: the test calls them.
    bool holdReturns = false;
    std::vector<Callback> heldReturns;

    void InitializeStartingPositions(platform::Vector3 p) override {
        ++startingPositions;
        startingPoint = p;
    }
    void InitializeStartingPositionsAlreadyFinished(platform::Vector3 p) override {
        ++startingPositionsFinished;
        startingPoint = p;
    }
    void PanCamOnScene(Callback finished) override {
        ++pans;
        CameraController::PanCamOnScene(std::move(finished));
    }
    void ResetCameraState() override { ++resets; }
    void ReturnToBestPosition(Callback callback) override {
        // A held glide keeps the base class out entirely, so the camera's own return does not
        // start.
        if (holdReturns) {
            heldReturns.push_back(std::move(callback));
            return;
        }
        CameraController::ReturnToBestPosition(std::move(callback));
    }
    void MenuSwitchCamera(Progress offset, Callback finished) override {
        ++menuSwitches;
        CameraController::MenuSwitchCamera(std::move(offset), std::move(finished));
    }
};

class FakeDelayedHazard : public DelayedHazard {
    CF_COMPONENT(FakeDelayedHazard)
public:
    bool answer = false;
    // When set, the hazard ends inside ExecuteHazard, before the hole's own call returns;
    // otherwise it stays open until the test calls HazardFinished.
    bool finishAtOnce = false;
    int asked = 0;
    int executed = 0;
    platform::Vector2 askedAt;
    bool IsHazardTriggered(platform::Collider2D*, platform::Vector2 at) override {
        ++asked;
        // Keeps just the latest position, and means nothing while asked is 0.
        askedAt = at;
        return answer;
    }
    void ExecuteHazard(RurevController*, TheBall*) override {
        ++executed;
        if (finishAtOnce)
            HazardFinished();
    }
};

class FakeInstantHazard : public InstantHazard {
    CF_COMPONENT(FakeInstantHazard)
public:
    int executed = 0;
    void ExecuteHazard() override { ++executed; }
};

class FakeResume : public ControlObjectResume {
    CF_COMPONENT(FakeResume)
public:
    bool answer = false;
    int asked = 0;
    int executed = 0;
    bool IsControlObjectTriggered(platform::Collider2D*, platform::Vector2) override {
        ++asked;
        return answer;
    }
    void ExecuteControl(TheBall*) override { ++executed; }
};

class FakeFinish : public ControlObjectFinished {
    CF_COMPONENT(FakeFinish)
public:
    bool answer = false;
    int asked = 0;
    int executed = 0;
    bool IsControlObjectTriggered(platform::Collider2D*) override {
        ++asked;
        return answer;
    }
    void ExecuteControl() override { ++executed; }
};

class FakeResetable : public ResetableGameObject {
    CF_COMPONENT(FakeResetable)
public:
    int resets = 0;
    void ResetState() override { ++resets; }
};
