#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/AnimatedButtons.h"

namespace platform {
class CanvasGroup;
class UIImage;
}  // namespace platform

// The zoom button between the level grid and the level pages: its arrows turn
// over (a negative scale mirrors them) to show which way the zoom goes. It
// never calls back.
class LevelSelectZoomButton : public AnimatedButtons {
    CF_COMPONENT(LevelSelectZoomButton)
public:
    static constexpr float animateTime = 0.7f;
    static constexpr float showDelay = 0.6f;

    std::vector<platform::Ref<platform::UIImage>> arrows;
    platform::Ref<platform::CanvasGroup> canvasGroup;

    void AnimateToActive(Callback callback) override;
    void AnimateShow(Callback callback) override;
    void AnimateHide(Callback callback) override;
    void AnimateToInactive(Callback callback) override;

    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    void StartArrows(float scaleFrom, float scaleTo, float delay);
    void StartFade(float from, float to, bool deactivateAtEnd);
    platform::Routine Arrows(float scaleFrom, float scaleTo, float delay);
    platform::Routine Fade(float from, float to, bool deactivateAtEnd);
    void ScaleArrows(float s);

    platform::Coroutine arrowAnimation_;
    platform::Coroutine fade_;
};
