/*
 * Chooses between a plain title fade and the longer first-launch sequence, and records the stage
 * reached in step_. Both run as coroutines inside FadeIn, but on the first launch the caller's
 * callback is handed to the film and so can come after the coroutine has ended.
 */
#include "ui/SelectMode.h"

#include "ending/IntroAnimation.h"
#include "hole/common/Utils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "progression/GamePrefManager.h"
#include "services/AnayliticManager.h"

CF_REGISTER_COMPONENT(SelectMode);

void SelectMode::Fields(platform::FieldVisitor& f) {
    FadePanel::Fields(f);
    f.Field("disclamer", disclamer);
    f.Field("disclamerBckg", disclamerBckg);
    f.Field("QuillonLogo", QuillonLogo);
    f.Field("introAnim", introAnim);
}

// Set at creation rather than before the first frame: the opening asks for
// the first fade from the scene-load notification, ahead of any first frame.
void SelectMode::Awake() {
    fadeTime = PANEL_FADE_TIME;
}

void SelectMode::FadeInContent(Callback callback) {
    gameObject()->SetActive(true);
    FadePanel::FadeInContent(std::move(callback));
}

platform::Routine SelectMode::FadeIn(Callback callback) {
    AnayliticManager::ReportScreenVisit(SCREEN_NAME);
    Utils::TurnOffIntroIfNecesarry();
    GamePrefManager::ClearScoreForRateUs();
    // skipIntro has to be set before the fade starts, as MainMenu does right before asking for it.
    if (skipIntro || !GamePrefManager::GetShouldPlayIntro()) {
        step_ = "title";
        co_await FadePanel::FadeIn(std::move(callback));
        step_ = "titleShown";
        co_return;
    }
    co_await FirstLaunch(std::move(callback));
}

platform::Routine SelectMode::FirstLaunch(Callback callback) {
    // This route bypasses the base class's fade-in, so the panel is made opaque directly.
    if (fadeContent)
        fadeContent->alpha = 1.0f;
    if (QuillonLogo)
        QuillonLogo->alpha = 0.0f;
    if (disclamer)
        disclamer->gameObject()->SetActive(true);
    // Started ahead of the disclaimer, which takes 2 + 3 + 2 = 7 seconds in all while the film
    // runs.
    if (introAnim)
        introAnim->Play();
    step_ = "disclaimerIn";
    co_await FadeInElement(disclamer, 0.0f, 1.0f, DISCLAIMER_FADE_TIME, nullptr);
    // Started without waiting, so the backing's half-second fade falls within the hold time and
    // does not lengthen it.
    StartCoroutine(FadeInElement(disclamerBckg, 1.0f, 0.0f, fadeTime, nullptr));
    step_ = "disclaimerHold";
    co_await platform::WaitForSecondsRealtime(DISCLAIMER_HOLD_TIME);
    step_ = "disclaimerOut";
    co_await FadeInElement(disclamer, 1.0f, 0.0f, DISCLAIMER_FADE_TIME, nullptr);
    if (disclamer)
        disclamer->gameObject()->SetActive(false);
    // Set by hand as the base fade-in is bypassed; MainMenu passes over panels that are not
    // visible when it fades them out.
    isVisible_ = true;
    step_ = "intro";
    if (!introAnim) {
        if (callback)
            callback();
        co_return;
    }
    introAnim->SetOnAnimationFinished(std::move(callback));
}

platform::Routine SelectMode::FadeOut(Callback callback) {
    step_ = "out";
    // The base gets no callback, so the caller's runs here, after the fade but before the object
    // goes inactive.
    co_await FadePanel::FadeOut(nullptr);
    if (callback)
        callback();
    step_ = "done";
    gameObject()->SetActive(false);
}
