/*
 * Swells a picture along half a sine wave: RepeatAnim stamps a start time and Update turns the
 * elapsed time into a scale.
 */
#include "ui/InstructionPulseStep.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

CF_REGISTER_COMPONENT(InstructionPulseStep);

void InstructionPulseStep::Fields(platform::FieldVisitor& f) {
    InstructionStep::Fields(f);
    f.Field("pulseTarget", pulseTarget);
    f.Field("pulseScale", pulseScale);
    f.Field("pulseTime", pulseTime);
}

void InstructionPulseStep::RepeatAnim() {
    pulseStart_ = platform::Time::time();
}

void InstructionPulseStep::CompleteTask(Callback fadeOutCallback) {
    InstructionStep::CompleteTask(std::move(fadeOutCallback));
    // Update runs apart from the coroutines the base stops, so the pulse is ended here too; a
    // negative start means none is running.
    pulseStart_ = -1.0f;
    ApplyScale(1.0f);
}

void InstructionPulseStep::Update() {
    if (pulseStart_ < 0.0f)
        return;
    float t = pulseTime > 0.0f ? (platform::Time::time() - pulseStart_) / pulseTime : 1.0f;
    if (t >= 1.0f) {
        pulseStart_ = -1.0f;
        ApplyScale(1.0f);
        return;
    }
    // With the defaults, 0.25 s in gives t = 0.5 and a scale of 1.25.
    ApplyScale(1.0f + pulseScale * std::sin(t * 3.14159265f));
}

void InstructionPulseStep::ApplyScale(float scale) {
    currentScale_ = scale;
    if (pulseTarget)
        pulseTarget->transform()->SetLocalScale({scale, scale, 1.0f});
}
