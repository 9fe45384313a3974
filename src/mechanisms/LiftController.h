#pragma once

#include "mechanisms/ControlObjectFinished.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace platform {
class AudioSource;
class Collider2D;
class Transform;
}  // namespace platform
class CameraController;
class TheBall;

// A cabin that carries ball and golfer from its bottom point to its top point,
// waits there while the ball lies on its floor and goes back down empty.
class LiftController : public ControlObjectFinished, public platform::Reportable {
    CF_COMPONENT(LiftController)
public:
    enum class State { BotPosition = 0, TopPosition = 1, Mooving = 2 };

    float LiftMoveTime = 3.0f;
    platform::Ref<platform::Transform> firstPosition;
    platform::Ref<platform::Transform> secondPosition;
    platform::Ref<platform::Transform> cabine;
    platform::Ref<platform::Collider2D> floorCollider;

    void Fields(platform::FieldVisitor& f) override;
    // Adds this mechanism's state under its kind and object name.
    void Report(nlohmann::json& state) const override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

    bool IsControlObjectTriggered(platform::Collider2D* ballCollider) override;
    void ExecuteControl() override;
    // Back at the bottom at once, routines stopped and the ride noise silenced.
    void ResetState() override;

    State state() const { return currentState; }
    bool goesBack() const { return shouldGoBack; }
    bool soundPlaying() const;

private:
    void InitialState();
    bool BallOnFloor() const;
    platform::Routine MoveLift(platform::Vector3 target, float moveTime, bool full);
    void MoveDown();

    platform::Ref<TheBall> ball;
    platform::Ref<CameraController> camController;
    platform::Ref<platform::AudioSource> audioSource;
    State currentState = State::BotPosition;
    bool shouldGoBack = false;
};

CF_ENUM_NAMES(LiftController::State, "BotPosition", "TopPosition", "Mooving");
