#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform {
class CanvasGroup;
}

// Base of every screen that comes and goes by fading its content group.
// Starting a fade stops the running one (its callback then never runs, nor
// does the element fade it was waiting on). A panel whose object is inactive
// cannot run routines: a fade asked of it takes its end state at once and
// calls back.
class FadePanel : public platform::Behaviour {
    CF_COMPONENT(FadePanel)
public:
    using Callback = std::function<void()>;

    // Seconds of a full fade.
    float fadeTime = 0.7f;
    platform::Ref<platform::CanvasGroup> fadeContent;

    bool isVisible() const { return isVisible_; }
    void setIsVisible(bool visible) { isVisible_ = visible; }

    virtual platform::Routine FadeIn(Callback callback);
    virtual platform::Routine FadeOut(Callback callback);
    // Fades any group from `fadeFrom` to `fadeTo` over `time` seconds; a time
    // of 0 or less ends at once.
    virtual platform::Routine FadeInElement(platform::Ref<platform::CanvasGroup> group, float fadeFrom,
                                            float fadeTo, float time, Callback callback);
    virtual void FadeInContent(Callback callback);
    virtual void FadeOutContent(Callback callback);
    virtual void FadeInContentInstant();
    virtual void FadeOutContentInstat();

    bool isFading() const;
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

protected:
    // Runs `fade` as the panel's one fade, or, when the panel cannot run
    // routines, applies `endState` and calls back at once.
    void StartFade(platform::Routine fade, const std::function<void()>& endState, const Callback& callback);
    void SetContentActive(bool active);

    platform::Coroutine runningFade_;
    bool isVisible_ = false;
};
