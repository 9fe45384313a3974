#include "ui/InstructionStep.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

CF_REGISTER_COMPONENT(InstructionStep);

void InstructionStep::Fields(platform::FieldVisitor& f) {
    FadePanel::Fields(f);
    f.Field("title", title);
    f.Field("repeatInterval", repeatInterval);
}

void InstructionStep::ShowTask() {
    gameObject()->SetActive(true);
    FadeInContent([this] {
        if (gameObject()->activeInHierarchy())
            StartCoroutine(RepeatLoop());
    });
}

void InstructionStep::CompleteTask(Callback fadeOutCallback) {
    if (fadeOutCallback)
        fadeOutCallback();
    StopAllCoroutines();
    runningFade_ = {};
}

void InstructionStep::HideTask() {
    FadeOutContent(nullptr);
}

void InstructionStep::SetAlphaInstant(float a) {
    if (fadeContent)
        fadeContent->alpha = a;
}

float InstructionStep::alpha() const {
    return fadeContent ? fadeContent->alpha : 0.0f;
}

platform::Routine InstructionStep::RepeatLoop() {
    for (;;) {
        RepeatAnim();
        // A timed wait always resumes on a later frame, so even a zero or
        // negative editor value cannot spin the loop within one frame.
        co_await platform::WaitForSeconds(repeatInterval);
    }
}
