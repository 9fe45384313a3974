#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace platform {
class EdgeCollider2D;
class SpriteRenderer;
}  // namespace platform

// One step of a ring escalator: moves in its controller's local space along
// one segment until it passes that segment's limit.
class SingleStepController : public platform::Behaviour {
    CF_COMPONENT(SingleStepController)
public:
    enum class Direction { UP = 0, DOWN = 1, RIGHT = 2, LEFT = 3 };

    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    // The tread; the controller looks for the step whose tread holds the ball.
    platform::Ref<platform::EdgeCollider2D> collider;

    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

    // `speed` is the absolute local displacement per second; the table of
    // directions turns it into this step's velocity.
    void SetStep(Direction newDirection, platform::Vector2 speed, platform::Vector2 currentLimit);
    // Whether the step has passed the limit of its segment.
    bool checkOffLimit() const;
    void SetOrderInlayer(int index);
    void SetPosition(platform::Vector2 pos);
    platform::Vector2 GetPositon() const;

    platform::Vector2 limitTrigger() const { return limitTrigger_; }
    platform::Vector2 speed() const { return speed_; }
    Direction currentDirection() const { return currentDirection_; }

private:
    platform::Vector2 limitTrigger_;
    platform::Vector2 speed_;
    Direction currentDirection_ = Direction::RIGHT;
};

CF_ENUM_NAMES(SingleStepController::Direction, "UP", "DOWN", "RIGHT", "LEFT");
