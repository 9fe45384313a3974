/*
 * Keeps one step's direction, velocity and limit, and tells whether its local position has passed
 * that limit. Nothing here advances the step: its user reads speed(), sets the position, and calls
 * SetStep again for the next segment.
 */
#include "mechanisms/SingleStepController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/SpriteRenderer.h"

CF_REGISTER_COMPONENT(SingleStepController);

using platform::Vector2;

void SingleStepController::Fields(platform::FieldVisitor& f) {
    f.Field("spriteRenderer", spriteRenderer);
    f.Field("collider", collider);
}

void SingleStepController::SetStep(Direction newDirection, Vector2 speed, Vector2 currentLimit) {
    currentDirection_ = newDirection;
    limitTrigger_ = currentLimit;
    // With speed {2, 1}, UP gives {2, 1}, DOWN {-2, -1}, RIGHT {2, 0} and LEFT {0, 1}; LEFT
    // therefore moves along positive y.
    switch (newDirection) {
        case Direction::UP:
            speed_ = speed;
            break;
        case Direction::DOWN:
            speed_ = {-speed.x, -speed.y};
            break;
        case Direction::RIGHT:
            speed_ = {speed.x, 0.0f};
            break;
        case Direction::LEFT:
            speed_ = {0.0f, speed.y};
            break;
    }
}

bool SingleStepController::checkOffLimit() const {
    const Vector2 p = GetPositon();
    // Each case tests the axes its velocity uses, and landing exactly on the limit counts. For UP
    // with limit {3, 2}, {3.1, 1.9} is not past it but {3.1, 2} is.
    switch (currentDirection_) {
        case Direction::UP:
            return p.x >= limitTrigger_.x && p.y >= limitTrigger_.y;
        case Direction::DOWN:
            return p.x <= limitTrigger_.x && p.y <= limitTrigger_.y;
        case Direction::RIGHT:
            return p.x >= limitTrigger_.x;
        case Direction::LEFT:
            return p.y >= limitTrigger_.y;
    }
    return false;
}

void SingleStepController::SetOrderInlayer(int index) {
    if (spriteRenderer)
        spriteRenderer->sortingOrder = index;
}

void SingleStepController::SetPosition(Vector2 pos) {
    transform()->SetLocalPosition({pos.x, pos.y, 0.0f});
}

Vector2 SingleStepController::GetPositon() const {
    const platform::Vector3 p = transform()->localPosition();
    return {p.x, p.y};
}
