/*
 * Shows and hides a button by running two animations of equal length side by side: a TweenPos
 * moves it while a coroutine changes its opacity. AnimateShow and AnimateHide pair the two in
 * opposite directions. The callback travels with the slide, and switching the object off is left
 * to the fade.
 */
#include "ui/TweenFadeButtons.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/TweenPos.h"

using platform::Vector2;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(TweenFadeButtons);

void TweenFadeButtons::Fields(platform::FieldVisitor& f) {
    f.Field("tween", tween);
    f.Field("activePos", activePos);
    f.Field("posOffset", posOffset);
    f.Field("canvasGroup", canvasGroup);
}

void TweenFadeButtons::AnimateToActive(Callback) {
    Log::E("TweenFadeButtons.AnimateToActive is not implemented");
}

void TweenFadeButtons::AnimateToInactive(Callback) {
    Log::E("TweenFadeButtons.AnimateToInactive is not implemented");
}

void TweenFadeButtons::AnimateShow(Callback callback) {
    // The object has to be active first, because StartFade starts a coroutine only on an active
    // object.
    gameObject()->SetActive(true);
    Slide(activePos + posOffset, activePos, std::move(callback));
    StartFade(0.0f, 1.0f, false);
}

void TweenFadeButtons::AnimateHide(Callback callback) {
    if (!gameObject()->activeInHierarchy())
        return;
    Slide(activePos, activePos + posOffset, std::move(callback));
    StartFade(1.0f, 0.0f, true);
}

void TweenFadeButtons::Slide(Vector2 from, Vector2 to, Callback callback) {
    // Without a tween there is no movement to wait for, so the callback runs at once, before the
    // fade has started.
    if (!tween) {
        if (callback)
            callback();
        return;
    }
    tween->from = from;
    tween->to = to;
    tween->time = animateTime;
    tween->Play(std::move(callback));
}

void TweenFadeButtons::StartFade(float from, float to, bool deactivateAtEnd) {
    // A hide still under way would otherwise switch the object off in the middle of a new show.
    if (fade_)
        StopCoroutine(fade_);
    fade_ = {};
    // Under an inactive parent the object stays inactive, so the final opacity is set directly
    // instead of being faded.
    if (!gameObject()->activeInHierarchy()) {
        if (canvasGroup)
            canvasGroup->alpha = to;
        return;
    }
    fade_ = StartCoroutine(Fade(from, to, deactivateAtEnd));
}

platform::Routine TweenFadeButtons::Fade(float from, float to, bool deactivateAtEnd) {
    const float start = platform::Time::time();
    for (;;) {
        float t = (platform::Time::time() - start) / animateTime;
        if (t > 1.0f)
            break;
        // Hiding, 0.15 s in: t = 0.15 / 0.6 = 0.25, so alpha is 1 + (0 - 1) * 0.25 = 0.75.
        if (canvasGroup)
            canvasGroup->alpha = from + (to - from) * t;
        co_await platform::WaitForNextFrame{};
    }
    // Frames rarely fall exactly on t = 1, so the end value is set outright.
    if (canvasGroup)
        canvasGroup->alpha = to;
    if (deactivateAtEnd)
        gameObject()->SetActive(false);
}
