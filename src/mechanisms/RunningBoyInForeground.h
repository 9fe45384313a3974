#pragma once

#include "mechanisms/BoyAnimationController.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Reportable.h"

namespace platform {
class Transform;
}

// A boy in the foreground who stands, crouches, and once the object he watches
// (the golfer or the ball) passes his mark sprints off to the right, crouching
// again past his final mark.
class RunningBoyInForeground : public BoyAnimationController, public platform::Reportable {
    CF_COMPONENT(RunningBoyInForeground)
public:
    enum class BoyState { CROUCH = 0, MOVING = 1, STANDING = 2, CHANGING = 3, FINISHED = 4 };

    static constexpr float STANDING_TIME = 3.0f;

    platform::Ref<platform::Transform> chnagePositionTranfsorm;
    platform::Ref<platform::Transform> followObjectTranform;
    platform::Ref<platform::Transform> finalTranform;
    float speed = 10.0f;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void ResetState() override;
    void Report(nlohmann::json& state) const override;

    BoyState currentState() const { return state; }

private:
    void StartState();
    void Standing(float dt);
    void Crouching();
    void Moving(float dt);

    float switchTime = STANDING_TIME;
    BoyState state = BoyState::STANDING;
};

CF_ENUM_NAMES(RunningBoyInForeground::BoyState, "CROUCH", "MOVING", "STANDING", "CHANGING", "FINISHED");
