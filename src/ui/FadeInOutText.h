#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform {
class Text;
}

// A text that fades in once, stays a while and fades out again.
class FadeInOutText : public platform::Behaviour {
    CF_COMPONENT(FadeInOutText)
public:
    float fadeInTime = 1.8f;
    float fadeOutDelayTime = 2.0f;
    float fadeOutTime = 0.5f;
    platform::Ref<platform::Text> fadeText;

    void Start() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

private:
    platform::Routine FadeOutLater();
};
