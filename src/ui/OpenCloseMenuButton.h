#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/AnimatedButtons.h"

namespace platform {
class Button;
class UIImage;
}  // namespace platform

// The menu's open and close buttons: the centre image pops in and out and
// dims while the button may not be used. Hidden, shown-and-active and
// shown-and-inactive are its three states.
class OpenCloseMenuButton : public AnimatedButtons {
    CF_COMPONENT(OpenCloseMenuButton)
public:
    static constexpr float animateTime = 0.6f;
    static constexpr float maxScale = 1.1f;
    static constexpr float normalScale = 1.0f;
    static constexpr float minScale = 0.8f;
    // Opacity of the centre image while inactive.
    static constexpr float inactiveAlpha = 0.7f;

    platform::Ref<platform::Button> button;
    platform::Ref<platform::UIImage> centerImage;
    bool isOpen = false;
    bool isActive = false;

    void AnimateToActive(Callback callback) override;
    void AnimateShow(Callback callback) override;
    void AnimateHide(Callback callback) override;
    void AnimateToInactive(Callback callback) override;

    bool isAnimating() const;
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    struct Stage {
        float fromScale, toScale;
        platform::Color fromColor, toColor;
        float duration;
    };
    void Run(Stage first, const Stage* second, Callback callback);
    platform::Routine Animate(Stage first, bool hasSecond, Stage second, Callback callback);
    void Apply(float scale, platform::Color color);
    void SetInteractable(bool value);

    platform::Coroutine running_;
};
