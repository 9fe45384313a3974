/*
 * Moves a boy along the path ahead of the golfer, as a state machine on top of the animation
 * controller. He is placed beyond the right edge of the view, waits until the golfer comes near,
 * runs until he is far enough ahead, and waits again; past the final position he stops and stands
 * until he is sent back. During a transition the state is CHANGING, which Update ignores, and the
 * animation's callback sets the next state.
 */
#include "ending/BoyInForest.h"

#include <algorithm>
#include <utility>

#include "camera/CameraController.h"
#include "ending/EndSceneController.h"
#include "golfer/RurevController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using platform::Ref;
using platform::Vector3;

CF_REGISTER_COMPONENT(BoyInForest);

void BoyInForest::Fields(platform::FieldVisitor& f) {
    BoyAnimationController::Fields(f);
    f.Field("endSceneController", endSceneController);
    f.Field("speed", speed, platform::FieldRange::Length());
    f.Field("finalPosition", finalPosition);
}

void BoyInForest::FindCollaborators() {
    if (!endSceneController)
        endSceneController = platform::FindObjectOfType<EndSceneController>();
    player = platform::FindObjectOfType<RurevController>();
    cameraController = platform::FindObjectOfType<CameraController>();
}

float BoyInForest::ViewWidth() const {
    return cameraController ? cameraController->GetHorizontalCameraWidth() : 0.0f;
}

void BoyInForest::Start() {
    BoyAnimationController::Start();
    hasFinalPosition = static_cast<bool>(finalPosition);
    FindCollaborators();
    StartCrouchLoop();
    state = BoyState::NOT_SET;
    boyRunDistance = ViewWidth();
    // The step is fixed here from the view width at start; ResetState restores the distance but
    // not the step.
    distanceReduceStep = boyRunDistance / static_cast<float>(NUMBER_OF_RUNS + 2);
}

void BoyInForest::Update() {
    const float dt = platform::Time::deltaTime();
    switch (state) {
        case BoyState::NOT_SET: PlaceBeyondView(); break;
        case BoyState::CROUCH:
        case BoyState::WAITING: WaitForGolfer(); break;
        case BoyState::ESCAPING: Escape(dt); break;
        case BoyState::GOING_BACK: WalkBack(dt); break;
        default: break;
    }
}

float BoyInForest::GolferX() const {
    return player ? player->transform()->position().x : 0.0f;
}

void BoyInForest::MoveAlongPath(float dx) {
    Vector3 p = transform()->position();
    p.x += dx;
    if (endSceneController)
        p.y = endSceneController->GetPathPosition(p, true).y;
    transform()->SetPosition(p);
}

void BoyInForest::PlaceBeyondView() {
    // The state stays NOT_SET while either is absent, so placing is tried again on the next
    // Update.
    if (!cameraController || !endSceneController)
        return;
    const float x = cameraController->GetRightCameraLimitX() + START_OUTSIDE_VIEW;
    const Vector3 ground = endSceneController->GetPathPosition({x, 0.0f, 0.0f}, true);
    transform()->SetPosition({ground.x, ground.y, transform()->position().z});
    state = BoyState::CROUCH;
}

void BoyInForest::ReduceBoyRunDistance() {
    // The distance shrinks by one step per run, down to two steps. If NUMBER_OF_RUNS were 3 and
    // the view 20 wide, the step would be 4 and the distances 20, 16, 12, 8, then 8 from there on.
    boyRunDistance = std::max(2.0f * distanceReduceStep, boyRunDistance - distanceReduceStep);
}

void BoyInForest::WaitForGolfer() {
    // With the boy at x = 50 and a run distance of 20, he starts once the golfer is past 30.
    if (GolferX() <= transform()->position().x - boyRunDistance)
        return;
    const bool crouched = state == BoyState::CROUCH;
    // Set before the animation is started, so that a callback run at once would not have its state
    // overwritten, and the next Update does not start the run a second time.
    state = BoyState::CHANGING;
    Ref<BoyInForest> self(this);
    auto off = [self] {
        if (self)
            self->state = BoyState::ESCAPING;
    };
    if (crouched)
        CrouchToRun(off);
    else
        StandToRun(off);
    ReduceBoyRunDistance();
}

void BoyInForest::Escape(float dt) {
    MoveAlongPath(speed * dt);
    const float x = transform()->position().x;
    const bool finalWalk = endSceneController &&
                           (endSceneController->state == EndSceneController::GameState::LEVEL_FINAL ||
                            endSceneController->state == EndSceneController::GameState::LEVEL_FINAL_IDLE);
    Ref<BoyInForest> self(this);
    // During the final walk he no longer pauses for the golfer and runs on towards the final
    // position.
    if (x - GolferX() > WAIT_DISTANCE && !finalWalk) {
        state = BoyState::CHANGING;
        RunToStand([self] {
            if (self)
                self->state = BoyState::WAITING;
        });
        return;
    }
    if (hasFinalPosition && finalPosition && x > finalPosition->position().x)
        StopAtFinalPosition();
}

void BoyInForest::StopAtFinalPosition() {
    state = BoyState::CHANGING;
    Ref<BoyInForest> self(this);
    // The two transitions are chained: standing up begins only when the crouch is reached. Update
    // does nothing in WAITING_FOR_PLAYER, so he stays there until GoBackToPlayer or ResetState.
    RunToCrouch([self] {
        if (!self)
            return;
        self->CrouchToStand([self] {
            if (self)
                self->state = BoyState::WAITING_FOR_PLAYER;
        });
    });
}

void BoyInForest::GoBackToPlayer(Action finished) {
    state = BoyState::GOING_BACK;
    timeToSwitch = WALK_BACK_TIME;
    Ref<BoyInForest> self(this);
    // The caller's action runs even if the boy is gone by then; if he is still there, his state is
    // already FINISHED when it runs.
    GoBack([self, finished = std::move(finished)] {
        if (self)
            self->state = BoyState::FINISHED;
        if (finished)
            finished();
    });
}

void BoyInForest::WalkBack(float dt) {
    timeToSwitch -= dt;
    // He moves only in this window of the countdown, at a tenth of his running speed and towards
    // smaller x. The end of the animation, not the timer, ends the state.
    if (timeToSwitch > WALK_BACK_MOVE_TO && timeToSwitch < WALK_BACK_MOVE_FROM)
        MoveAlongPath(-speed * 0.1f * dt);
}

void BoyInForest::ResetState() {
    BoyAnimationController::ResetState();
    // NOT_SET makes the next Update place him beyond the view again.
    state = BoyState::NOT_SET;
    StartCrouchLoop();
    boyRunDistance = ViewWidth();
}

void BoyInForest::Report(nlohmann::json& out) const {
    const auto at = transform()->position();
    out["creatures"][gameObject()->name] = {{"state", platform::EnumName(state)},
                                            {"position", {at.x, at.y}},
                                            {"runDistance", boyRunDistance},
                                            {"active", gameObject()->activeInHierarchy()}};
}
