#pragma once

#include <functional>

#include "hazards/InstantHazard.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace platform {
class AudioSource;
class Transform;
}  // namespace platform
class TheBall;

// The octopus under the pier. It lifts its sucker into the air for five
// seconds, lowers it for five, and snatches a ball that flies into the sucker
// while it is up. The component sits on the sucker's object, which carries the
// trigger and the kinematic body that moves it.
class HobotnicaController : public InstantHazard, public platform::Reportable {
    CF_COMPONENT(HobotnicaController)
public:
    enum class State { Resting = 0, Hunting = 1, Eating = 2 };

    platform::Ref<platform::Transform> headControl3;  // the sucker the posture moves
    platform::Ref<platform::Transform> headControl;   // follows the ball while it is eaten
    platform::Ref<platform::Transform> mouthPosition;
    platform::Ref<platform::Transform> restingPosition;
    platform::Ref<platform::Transform> huntingPosition;
    platform::Ref<platform::Transform> eatingPosition;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }
    // Only a hunting octopus reacts to the ball.
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    // The catch: sucker down to the water, the ball drawn into the mouth and
    // hidden, the sucker back to rest, then the hole gets the ball back.
    void ExecuteHazard() override;
    // Adds this creature under its object name.
    void Report(nlohmann::json& state) const override;

    // Moves the sucker linearly to `newPosition` in `moveTime`, leaves it exactly
    // there and calls `callback` in the next frame.
    platform::Routine MoveSucker(platform::Vector3 newPosition, float moveTime, std::function<void()> callback);

    State state() const { return currentState; }
    float timeLeft() const { return timeToSwitch; }
    bool followsBall() const { return folowBall; }

private:
    void SwitchPosture();
    void StartSuckerMove(const platform::Ref<platform::Transform>& to, float moveTime, std::function<void()> done);
    void StopSucker();
    platform::Routine EatBall();

    platform::Ref<TheBall> ball;
    platform::Ref<platform::AudioSource> audioSource;
    State currentState = State::Resting;
    float timeToSwitch = 2.0f;
    bool folowBall = false;
    platform::Coroutine suckerRoutine_;
    platform::Coroutine eatRoutine_;
};

CF_ENUM_NAMES(HobotnicaController::State, "Resting", "Hunting", "Eating");
