#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "ui/AnimatedButtons.h"

namespace platform {
class CanvasGroup;
}
class TweenPos;

// A row button that slides in from an offset while fading in, and back out.
class TweenFadeButtons : public AnimatedButtons {
    CF_COMPONENT(TweenFadeButtons)
public:
    static constexpr float animateTime = 0.6f;

    platform::Ref<TweenPos> tween;
    // Anchored position when shown, and the offset it slides in from.
    platform::Vector2 activePos;
    platform::Vector2 posOffset;
    platform::Ref<platform::CanvasGroup> canvasGroup;

    // Not supported by this kind of button: logs an error, does nothing and
    // never calls back.
    void AnimateToActive(Callback callback) override;
    void AnimateToInactive(Callback callback) override;
    void AnimateShow(Callback callback) override;
    // Only on an object active in the scene; otherwise nothing happens at all.
    void AnimateHide(Callback callback) override;

    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    void Slide(platform::Vector2 from, platform::Vector2 to, Callback callback);
    void StartFade(float from, float to, bool deactivateAtEnd);
    platform::Routine Fade(float from, float to, bool deactivateAtEnd);

    platform::Coroutine fade_;
};
