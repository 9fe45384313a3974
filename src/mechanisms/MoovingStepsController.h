#pragma once

#include <vector>

#include "mechanisms/ControlObjectResume.h"
#include "mechanisms/SingleStepController.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Vector2.h"

namespace platform {
class BoxCollider2D;
class SpriteMask;
class Transform;
}  // namespace platform

// A ring escalator: separate steps travel along a bottom flat, a diagonal and
// a top flat and wrap back to the start. A resting ball rides on the step that
// holds it (the golfer too, when he stands by) and is released at the top.
class MoovingStepsController : public ControlObjectResume, public platform::Reportable {
    CF_COMPONENT(MoovingStepsController)
public:
    static constexpr int extraSteps = 2;

    int startCount = 0;
    int middleCount = 0;
    int endCount = 0;
    platform::Ref<platform::SpriteMask> maskStart;
    platform::Ref<platform::SpriteMask> maskEnd;
    platform::Ref<SingleStepController> stepPrefab;
    platform::Ref<platform::BoxCollider2D> triggerCollider;
    platform::Ref<platform::BoxCollider2D> stepsCollider;
    platform::Vector2 stepOffset;
    float speedFactor = 1.0f;

    void Fields(platform::FieldVisitor& f) override;
    // Adds this mechanism's state under its kind and object name.
    void Report(nlohmann::json& state) const override;
    void Start() override;
    void Update() override;

    // A ball in the trigger that also lies on a step's tread.
    bool IsControlObjectTriggered(platform::Collider2D* ballCollider,
                                  platform::Vector2 ballPosition) override;
    void ExecuteControl(TheBall* ball) override;

    const std::vector<platform::Ref<SingleStepController>>& stepList() const { return steps; }
    platform::Vector2 bottomLimit() const { return limitBot; }
    bool carrying() const { return static_cast<bool>(carryingBall); }
    bool golferRides() const { return hasRurev; }

private:
    void Build();
    SingleStepController* StepUnder(platform::Collider2D* ballCollider) const;
    void Reroute(int index);
    void Realign(int index);
    void Wrap(int index);
    void ReleaseBall();
    platform::Vector2 Speed() const { return stepOffset * speedFactor; }

    std::vector<platform::Ref<SingleStepController>> steps;
    platform::Vector2 limitLeft, limitBot, limitTop, limitRight;
    platform::Ref<SingleStepController> carryingBall;
    platform::Ref<platform::Transform> originalParentBall;
    platform::Ref<TheBall> ball;
    bool hasRurev = false;
    int currentFirstStep = 0;
    platform::Ref<platform::Transform> originalZuckoparent;
    bool built = false;
};
