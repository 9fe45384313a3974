#pragma once

#include "mechanisms/BoyAnimationController.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Reportable.h"

// A boy in the foreground who stands for a while, then crouches down to watch
// the golfer and stays down.
class BoyInForeground : public BoyAnimationController, public platform::Reportable {
    CF_COMPONENT(BoyInForeground)
public:
    enum class BoyState { CROUCH = 0, MOVING = 1, STANDING = 2, CHANGING = 3 };

    static constexpr float STANDING_TIME = 3.0f;

    void Start() override;
    void Update() override;
    void ResetState() override;
    void Report(nlohmann::json& state) const override;

    BoyState currentState() const { return state; }
    float timeLeft() const { return switchTime; }

private:
    void StartState();

    float switchTime = STANDING_TIME;
    BoyState state = BoyState::STANDING;
};

CF_ENUM_NAMES(BoyInForeground::BoyState, "CROUCH", "MOVING", "STANDING", "CHANGING");
