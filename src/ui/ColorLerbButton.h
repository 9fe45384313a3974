#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class UIImage;
}  // namespace platform

// A toggle among several: the selected one turns orange and cannot be pressed
// again, the others blend back to light blue.
class ColorLerbButton : public platform::Behaviour {
    CF_COMPONENT(ColorLerbButton)
public:
    platform::Ref<platform::UIImage> buttonImage;
    platform::Ref<platform::Button> button;
    // When false the button ignores state changes.
    bool clickable = true;
    float animationTime = 0.7f;

    void SetActiveState(bool active);
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    platform::Routine Blend(platform::Color target);
    void SetColor(platform::Color c);
    platform::Coroutine running_;
};
