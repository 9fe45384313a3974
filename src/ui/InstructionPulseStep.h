#pragma once

#include "platform/engine/Ref.h"
#include "ui/InstructionStep.h"

namespace platform {
class RectTransform;
}

// A hint whose attention animation is a short swell of one of its pictures
// (the finger ring): it grows by `pulseScale` and settles back over
// `pulseTime` seconds each round.
class InstructionPulseStep : public InstructionStep {
    CF_COMPONENT(InstructionPulseStep)
public:
    platform::Ref<platform::RectTransform> pulseTarget;
    float pulseScale = 0.25f;
    float pulseTime = 0.5f;

    void RepeatAnim() override;
    void CompleteTask(Callback fadeOutCallback) override;
    void Update() override;
    bool WantsUpdate() const override { return true; }
    void Fields(platform::FieldVisitor& f) override;

    // Current size factor of the pulsing picture (1 at rest).
    float currentScale() const { return currentScale_; }

private:
    void ApplyScale(float scale);

    float pulseStart_ = -1.0f;
    float currentScale_ = 1.0f;
};
