#pragma once

#include "platform/engine/Ref.h"
#include "ui/FadePanel.h"

namespace platform {
class CanvasGroup;
}
class IntroAnimation;

// The intro panel of the opening. A returning player sees the title panel
// fade in and out; on the first launch a disclaimer comes and goes while the
// intro film plays, and the panel reports done only when the film has ended.
class SelectMode : public FadePanel {
    CF_COMPONENT(SelectMode)
public:
    static constexpr const char* SCREEN_NAME = "intro_panel";
    static constexpr float PANEL_FADE_TIME = 0.5f;
    static constexpr float DISCLAIMER_FADE_TIME = 2.0f;
    // Seconds of real time the disclaimer stays, whatever the game's time scale.
    static constexpr float DISCLAIMER_HOLD_TIME = 3.0f;

    // Skips the disclaimer and the film for this run (a hole asked for on
    // the command line).
    static inline bool skipIntro = false;

    platform::Ref<platform::CanvasGroup> disclamer;
    platform::Ref<platform::CanvasGroup> disclamerBckg;
    platform::Ref<platform::CanvasGroup> QuillonLogo;
    platform::Ref<IntroAnimation> introAnim;

    // Where the first-launch sequence has got to, for the run report.
    const char* step() const { return step_; }

    platform::Routine FadeIn(Callback callback) override;
    platform::Routine FadeOut(Callback callback) override;
    // Its fade-out leaves the panel's object inactive: a fade-in wakes it first.
    void FadeInContent(Callback callback) override;

    void Awake() override;
    void Fields(platform::FieldVisitor& f) override;

private:
    platform::Routine FirstLaunch(Callback callback);
    const char* step_ = "idle";
};
