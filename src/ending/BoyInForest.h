#pragma once

#include "mechanisms/BoyAnimationController.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Reportable.h"

namespace platform {
class Transform;
}
class CameraController;
class EndSceneController;
class RurevController;

// The boy who leads the golfer through the forest of the ending. He waits
// crouched just beyond the right edge of the view; whenever the golfer comes
// within his run distance he runs on along the path, and each run lets the
// golfer come a little closer. Far ahead he stands and waits; at his final
// mark he stops for good until the ending calls him back to the golfer.
class BoyInForest : public BoyAnimationController, public platform::Reportable {
    CF_COMPONENT(BoyInForest)
public:
    enum class BoyState {
        NOT_SET = 0,
        WAITING = 1,
        ESCAPING = 2,
        CROUCH = 3,
        CHANGING = 4,
        FINISHED = 5,
        WAITING_FOR_PLAYER = 6,
        GOING_BACK = 7
    };

    static constexpr int NUMBER_OF_RUNS = 5;
    // He stops and waits when the golfer falls this far behind.
    static constexpr float WAIT_DISTANCE = 15.0f;
    // The walk back: its length, and the part of it in which he moves.
    static constexpr float WALK_BACK_TIME = 2.4f;
    static constexpr float WALK_BACK_MOVE_FROM = 2.0f;
    static constexpr float WALK_BACK_MOVE_TO = 0.5f;
    // He waits this far beyond the view's right edge.
    static constexpr float START_OUTSIDE_VIEW = 1.0f;

    platform::Ref<EndSceneController> endSceneController;
    BoyState state = BoyState::NOT_SET;
    float timeToSwitch = 0.0f;
    float speed = 4.0f;
    float distanceReduceStep = 1.0f;
    // Optional: where he stops running for good.
    platform::Ref<platform::Transform> finalPosition;
    float boyRunDistance = 0.0f;
    bool hasFinalPosition = false;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    // Back to waiting crouched beyond the view, his run distance whole again.
    void ResetState() override;
    void Report(nlohmann::json& state) const override;

    // Walks back towards the golfer; `finished` when the walk-back clip ends.
    void GoBackToPlayer(Action finished);
    // One step closer: the run distance shrinks by a seventh of the view's
    // width, never below two such steps.
    void ReduceBoyRunDistance();

private:
    void FindCollaborators();
    void PlaceBeyondView();
    void WaitForGolfer();
    void Escape(float dt);
    void WalkBack(float dt);
    void MoveAlongPath(float dx);
    void StopAtFinalPosition();
    float GolferX() const;
    float ViewWidth() const;

    platform::Ref<RurevController> player;
    platform::Ref<CameraController> cameraController;
};

CF_ENUM_NAMES(BoyInForest::BoyState, "NOT_SET", "WAITING", "ESCAPING", "CROUCH", "CHANGING", "FINISHED",
              "WAITING_FOR_PLAYER", "GOING_BACK")
