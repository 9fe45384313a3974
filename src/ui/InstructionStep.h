#pragma once

#include "platform/engine/Ref.h"
#include "ui/FadePanel.h"

namespace platform {
class Text;
}

// One hint of the first hole's tutorial: it fades in, then repeats its
// attention animation every `repeatInterval` seconds until it is completed.
class InstructionStep : public FadePanel {
    CF_COMPONENT(InstructionStep)
public:
    platform::Ref<platform::Text> title;
    float repeatInterval = 1.0f;

    virtual void ShowTask();
    // Calls back (when given), then stops the repeating animation and any
    // fade in progress: the hint stays as it is on screen.
    virtual void CompleteTask(Callback fadeOutCallback);
    // The attention animation's hook; the plain hint has none.
    virtual void RepeatAnim() {}

    void HideTask();
    void SetAlphaInstant(float alpha);
    float alpha() const;

    void Fields(platform::FieldVisitor& f) override;

private:
    platform::Routine RepeatLoop();
};
