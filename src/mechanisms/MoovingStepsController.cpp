/*
 * Runs an endless escalator from a ring of step objects that are reused rather than created anew.
 * Build lays them along a flat, a slope and a second flat; Update moves them all, then passes each
 * one that has reached its limit to the next stretch, or back to the start through Wrap.
 * ExecuteControl makes a resting ball, and a golfer standing on the steps, children of a step, so
 * they travel with it. Wrap detaches them and calls ControlFinished. The order of the steps vector
 * matters throughout, because Realign places a step relative to its successor in the ring.
 */
#include "mechanisms/MoovingStepsController.h"

#include <string>

#include "golfer/RurevController.h"
#include "hole/common/TheBall.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteMask.h"

CF_REGISTER_COMPONENT(MoovingStepsController);

using Direction = SingleStepController::Direction;
using platform::Vector2;
using platform::Vector3;
using QuillonStudio::Debug::Log;

namespace {
const Vector2 kReleaseVelocity{0.1f, 0.0f};
}

void MoovingStepsController::Fields(platform::FieldVisitor& f) {
    f.Field("startCount", startCount);
    f.Field("middleCount", middleCount);
    f.Field("endCount", endCount);
    f.Field("maskStart", maskStart);
    f.Field("maskEnd", maskEnd);
    f.Field("stepPrefab", stepPrefab);
    f.Field("triggerCollider", triggerCollider);
    f.Field("stepsCollider", stepsCollider);
    f.Field("stepOffset", stepOffset);
    f.Field("speedFactor", speedFactor);
}

void MoovingStepsController::Start() {
    ball = platform::FindObjectOfType<TheBall>();
    Build();
}

void MoovingStepsController::Build() {
    built = false;
    limitLeft = {0.0f, 0.0f};
    // Each limit is the corner where one stretch ends. With startCount 2, middleCount 5, endCount
    // 2 and stepOffset (1, 0.5), limitBot is (3, 0), limitTop is (8, 2.5) and limitRight is (11,
    // 2.5).
    limitBot = limitLeft + static_cast<float>(startCount + 1) * Vector2{stepOffset.x, 0.0f};
    limitTop = limitBot + static_cast<float>(middleCount) * stepOffset;
    limitRight = limitTop + static_cast<float>(endCount + 1) * Vector2{stepOffset.x, 0.0f};
    if (!stepPrefab) {
        Log::E("MoovingStepsController: no step prefab");
        return;
    }
    const int n = startCount + middleCount + endCount;
    Vector2 p{0.0f, 0.0f};
    // With the same counts n is 9 and 13 steps are laid: 0 to 2 on the first flat, 3 to 7 on the
    // slope and 8 to 12 on the second flat. Steps 11 and 12 start at x = 11 and 12, at and beyond
    // limitRight, so they are the first to wrap round to the left of step 0.
    for (int i = 0; i < n + 4; ++i) {
        platform::GameObject* copy =
            platform::SceneManager::Instantiate(stepPrefab->gameObject(), transform());
        SingleStepController* step = copy ? copy->GetComponent<SingleStepController>() : nullptr;
        if (!step)
            return;
        // The copy is activated explicitly, so the prefab itself may be inactive.
        copy->SetActive(true);
        step->SetPosition(p);
        steps.emplace_back(step);
        // Orders fall from n + 4 for the first step to 1 for the last, which keeps them all
        // between the masks' back order 0 and front order n + 5.
        step->SetOrderInlayer(n + 4 - i);
        if (i < startCount + 1) {
            step->SetStep(Direction::RIGHT, Speed(), limitBot);
            p += Vector2{stepOffset.x, 0.0f};
        } else if (i < startCount + middleCount + 1) {
            step->SetStep(Direction::UP, Speed(), limitTop);
            p += stepOffset;
        } else {
            step->SetStep(Direction::RIGHT, Speed(), limitRight);
            p += Vector2{stepOffset.x, 0.0f};
        }
    }
    stepPrefab->gameObject()->SetActive(false);
    for (platform::SpriteMask* mask : {maskStart.get(), maskEnd.get()}) {
        if (!mask)
            continue;
        const Vector2 at = mask == maskStart.get() ? limitLeft : limitRight;
        mask->transform()->SetParent(transform(), true);
        mask->transform()->SetLocalPosition({at.x, at.y, 0.0f});
        mask->frontSortingOrder = n + 5;
        mask->backSortingOrder = 0;
    }
    // Reached only when every step was made; after an early return built stays false and Update
    // moves nothing.
    built = true;
}

void MoovingStepsController::Update() {
    if (!built)
        return;
    const float dt = platform::Time::deltaTime();
    // Every step moves before any is re-aligned, so a step re-aligned on the
    // first one sees where that one already is.
    for (auto& step : steps)
        if (step)
            step->SetPosition(step->GetPositon() + step->speed() * dt);
    // Last to first, so a successor is already in place when several steps wrap in one frame: step
    // 12 is set one offset left of step 0, then step 11 one offset left of step 12.
    for (int i = static_cast<int>(steps.size()) - 1; i >= 0; --i) {
        if (!steps[i] || !steps[i]->checkOffLimit())
            continue;
        // The new direction must be set first, because Realign chooses the spacing from it.
        Reroute(i);
        Realign(i);
    }
}

void MoovingStepsController::Reroute(int index) {
    SingleStepController* step = steps[index].get();
    if (step->currentDirection() == Direction::UP) {
        step->SetStep(Direction::RIGHT, Speed(), limitRight);
        return;
    }
    if (step->currentDirection() != Direction::RIGHT)
        return;
    // Both flats run RIGHT, so only the limit tells them apart. The exact comparison relies on the
    // step giving back unchanged the limitBot it was handed.
    const Vector2 limit = step->limitTrigger();
    if (limit.x == limitBot.x && limit.y == limitBot.y) {
        step->SetStep(Direction::UP, Speed(), limitTop);
        return;
    }
    Wrap(index);
}

// Sends a step from the end of the top flat back to the first one. Riders are taken off before
// that, or they would be carried back to the start with it.
void MoovingStepsController::Wrap(int index) {
    SingleStepController* step = steps[index].get();
    if (hasRurev && rurev && rurev->transform()->parent() == step->transform()) {
        rurev->transform()->SetParent(originalZuckoparent.get(), true);
        rurev->SeFinishTransportation();
        ReleaseBall();
        hasRurev = false;
        ControlFinished();
    }
    if (carryingBall.get() == step) {
        if (ball)
            ball->transform()->SetParent(originalParentBall.get(), true);
        carryingBall = nullptr;
        // The ball and the golfer may ride different steps. While he is still riding, the ball is
        // only detached here, and the wrap of his step releases it and finishes the control.
        if (!hasRurev) {
            ReleaseBall();
            ControlFinished();
        }
    }
    // The step that has just wrapped is now the rearmost one, at the foot of the escalator, and is
    // where an arriving golfer is put.
    currentFirstStep = index;
    const int count = static_cast<int>(steps.size());
    for (int k = 0; k < count; ++k)
        if (steps[k])
            steps[k]->SetOrderInlayer(count - k);
    step->SetStep(Direction::RIGHT, Speed(), limitBot);
}

// Sets a step exactly one offset behind its successor, so overshoot from a long frame does not
// build up into gaps. With stepOffset (1, 0.5), a step that has just turned UP and whose successor
// is at (4, 0.5) goes to (3, 0); one on a flat differs only in x.
void MoovingStepsController::Realign(int index) {
    const int next = (index + 1) % static_cast<int>(steps.size());
    if (!steps[next])
        return;
    const Vector2 p = steps[next]->GetPositon();
    switch (steps[index]->currentDirection()) {
        case Direction::UP:
            steps[index]->SetPosition(p - stepOffset);
            break;
        case Direction::DOWN:
            steps[index]->SetPosition(p + stepOffset);
            break;
        case Direction::RIGHT:
            steps[index]->SetPosition(p - Vector2{stepOffset.x, 0.0f});
            break;
        case Direction::LEFT:
            steps[index]->SetPosition(p + Vector2{stepOffset.x, 0.0f});
            break;
    }
}

void MoovingStepsController::ReleaseBall() {
    if (!ball)
        return;
    ball->ContinueMotionFrom(ball->transform()->position());
    // The velocity is set after ContinueMotionFrom so that the ball leaves with this slight push
    // to the right, whatever that call does to its speed.
    if (ball->rb2d)
        ball->rb2d->SetVelocity(kReleaseVelocity);
}

// Goes by contact, not position. A ball touching two treads gets the one that comes first in the
// vector, and null means it touches none.
SingleStepController* MoovingStepsController::StepUnder(platform::Collider2D* ballCollider) const {
    for (const auto& step : steps)
        if (step && step->collider && step->collider->IsTouching(ballCollider))
            return step.get();
    return nullptr;
}

bool MoovingStepsController::IsControlObjectTriggered(platform::Collider2D* ballCollider,
                                                      Vector2 ballPosition) {
    const bool inside = triggerCollider && triggerCollider->OverlapPoint(ballPosition);
    // A ball in the area but on no tread could not ride: leave it to the hole.
    const bool answer = inside && StepUnder(ballCollider) != nullptr;
    Log::D(std::string("IsControlObjectTriggered ") + (answer ? "True" : "False"));
    return answer;
}

void MoovingStepsController::ExecuteControl(TheBall* theBall) {
    if (!theBall)
        return;
    // Looked up again because the steps keep moving: the ball may have lost its tread since
    // IsControlObjectTriggered answered.
    SingleStepController* step = StepUnder(theBall->GetComponent<platform::Collider2D>());
    if (!step) {
        // Hand back a ball that moves, or the hole would wait for a stop forever.
        theBall->ContinueMotionFrom(theBall->transform()->position());
        ControlFinished();
        return;
    }
    ball = theBall;
    carryingBall = step;
    // Both original parents are kept so that Wrap can put the ball and the golfer back where they
    // belonged.
    originalParentBall = theBall->transform()->parent();
    if (rurev)
        originalZuckoparent = rurev->transform()->parent();
    const Vector3 golfer = rurev ? rurev->transform()->position() : Vector3{};
    // The golfer rides only if he stands within the steps' area at this moment; otherwise the ball
    // travels alone and the wrap of its step ends the control.
    if (rurev && stepsCollider && stepsCollider->OverlapPoint({golfer.x, golfer.y})) {
        hasRurev = true;
        platform::Ref<MoovingStepsController> self(this);
        // He is sent to this object's own position, not to the ball. The step he boards is looked
        // up on arrival, since currentFirstStep may have changed while he walked.
        rurev->MoveToBall(
            transform()->position(),
            [self] {
                if (!self || !self->rurev || self->steps.empty())
                    return;
                self->rurev->SetStartTransportation();
                SingleStepController* first = self->steps[self->currentFirstStep].get();
                if (first)
                    self->rurev->transform()->SetParent(first->transform(), true);
            },
            nullptr, false);
    }
    theBall->transform()->SetParent(step->transform(), true);
}

void MoovingStepsController::Report(nlohmann::json& state) const {
    state["escalators"][gameObject()->name] = {{"carryingBall", static_cast<bool>(carryingBall)},
                                               {"hasRurev", hasRurev}};
}
