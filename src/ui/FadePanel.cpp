/*
 * Fades a panel's content group in and out and tells the caller when it is done. FadeInContent and
 * FadeOutContent hand a routine to StartFade, which keeps a single fade in runningFade_ or applies
 * the matching instant method when the object is inactive. The routines wait on FadeInElement for
 * the opacity and look after interaction and the content object themselves.
 */
#include "ui/FadePanel.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"

using platform::CanvasGroup;
using platform::Ref;
using platform::Routine;

CF_REGISTER_COMPONENT(FadePanel);

void FadePanel::Fields(platform::FieldVisitor& f) {
    f.Field("fadeTime", fadeTime);
    f.Field("fadeContent", fadeContent);
}

bool FadePanel::isFading() const {
    return runningFade_ && IsCoroutineRunning(runningFade_);
}

void FadePanel::SetContentActive(bool active) {
    if (!fadeContent)
        return;
    // The panel's own object holds the routine; only a separate content
    // object is switched on and off.
    if (fadeContent->gameObject() == gameObject())
        return;
    fadeContent->gameObject()->SetActive(active);
}

void FadePanel::StartFade(Routine fade, const std::function<void()>& endState, const Callback& callback) {
    if (runningFade_)
        StopCoroutine(runningFade_);
    runningFade_ = {};
    if (!gameObject()->activeInHierarchy()) {
        endState();
        if (callback)
            callback();
        return;
    }
    runningFade_ = StartCoroutine(std::move(fade));
}

void FadePanel::FadeInContent(Callback callback) {
    // Set before the fade begins: isVisible tells where the panel is heading, and isFading whether
    // it is still on its way.
    isVisible_ = true;
    StartFade(FadeIn(callback), [this] { FadeInContentInstant(); }, callback);
}

void FadePanel::FadeOutContent(Callback callback) {
    isVisible_ = false;
    StartFade(FadeOut(callback), [this] { FadeOutContentInstat(); }, callback);
}

void FadePanel::FadeInContentInstant() {
    if (runningFade_)
        StopCoroutine(runningFade_);
    if (fadeContent) {
        fadeContent->alpha = 1.0f;
        fadeContent->interactable = true;
    }
    SetContentActive(true);
    isVisible_ = true;
}

void FadePanel::FadeOutContentInstat() {
    if (runningFade_)
        StopCoroutine(runningFade_);
    if (fadeContent) {
        fadeContent->alpha = 0.0f;
        fadeContent->interactable = false;
    }
    SetContentActive(false);
    isVisible_ = false;
}

Routine FadePanel::FadeIn(Callback callback) {
    if (fadeContent)
        fadeContent->interactable = false;
    // The content has to be switched on before the fade, or nothing of it would be seen.
    SetContentActive(true);
    // No callback is passed down, because the caller's may run only after interaction is back on.
    co_await FadeInElement(fadeContent, 0.0f, 1.0f, fadeTime, nullptr);
    if (fadeContent)
        fadeContent->interactable = true;
    if (callback)
        callback();
}

Routine FadePanel::FadeOut(Callback callback) {
    if (fadeContent)
        fadeContent->interactable = false;
    co_await FadeInElement(fadeContent, 1.0f, 0.0f, fadeTime, nullptr);
    // Switched off only after the fade, so the content stays visible while it fades.
    SetContentActive(false);
    if (callback)
        callback();
}

Routine FadePanel::FadeInElement(Ref<CanvasGroup> group, float fadeFrom, float fadeTo, float time,
                                 Callback callback) {
    const float start = platform::Time::time();
    while (time > 0.0f) {
        float t = (platform::Time::time() - start) / time;
        if (t > 1.0f)
            break;
        // From 1 to 0 over 0.7 seconds, 0.35 seconds give t = 0.5 and an opacity of 0.5.
        if (group)
            group->alpha = fadeFrom + (fadeTo - fadeFrom) * t;
        co_await platform::WaitForEndOfFrame{};
    }
    // The loop stops short of the end value, so it is set exactly here.
    if (group)
        group->alpha = fadeTo;
    if (callback)
        callback();
}
