/*
 * Animates a button through two separate coroutines, one scaling its arrows and one fading its
 * canvas group. Starting either one stops its own predecessor, so a new request replaces a running
 * one. The callbacks passed to the Animate methods are not called.
 */
#include "ui/LevelSelectZoomButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIImage.h"

CF_REGISTER_COMPONENT(LevelSelectZoomButton);

void LevelSelectZoomButton::Fields(platform::FieldVisitor& f) {
    f.Field("arrows", arrows);
    f.Field("canvasGroup", canvasGroup);
}

// The scale runs through zero: at half time the arrows have no size, and on the negative side they
// are mirrored in both axes.
void LevelSelectZoomButton::AnimateToActive(Callback) { StartArrows(-1.0f, 1.0f, 0.0f); }

void LevelSelectZoomButton::AnimateToInactive(Callback) { StartArrows(1.0f, -1.0f, 0.0f); }

void LevelSelectZoomButton::AnimateShow(Callback) {
    // Activation comes first, because on an inactive object both starters skip the animation and
    // jump to the end value.
    gameObject()->SetActive(true);
    StartArrows(0.0f, 1.0f, showDelay);
    StartFade(0.0f, 1.0f, false);
}

void LevelSelectZoomButton::AnimateHide(Callback) {
    if (!gameObject()->activeInHierarchy())
        return;
    StartArrows(1.0f, 0.0f, 0.0f);
    StartFade(1.0f, 0.0f, true);
}

void LevelSelectZoomButton::ScaleArrows(float s) {
    for (auto& arrow : arrows)
        if (arrow)
            arrow->transform()->SetLocalScale({s, s, 1.0f});
}

void LevelSelectZoomButton::StartArrows(float scaleFrom, float scaleTo, float delay) {
    if (arrowAnimation_)
        StopCoroutine(arrowAnimation_);
    arrowAnimation_ = {};
    if (!gameObject()->activeInHierarchy()) {
        ScaleArrows(scaleTo);
        return;
    }
    arrowAnimation_ = StartCoroutine(Arrows(scaleFrom, scaleTo, delay));
}

void LevelSelectZoomButton::StartFade(float from, float to, bool deactivateAtEnd) {
    // Stopping a hide fade also cancels the deactivation at its end, so a button shown again in
    // the middle of hiding stays active.
    if (fade_)
        StopCoroutine(fade_);
    fade_ = {};
    if (!gameObject()->activeInHierarchy()) {
        if (canvasGroup)
            canvasGroup->alpha = to;
        return;
    }
    fade_ = StartCoroutine(Fade(from, to, deactivateAtEnd));
}

platform::Routine LevelSelectZoomButton::Arrows(float scaleFrom, float scaleTo, float delay) {
    // The arrows wait in their starting look, so they do not pop when the
    // delay ends under a button that is already fading in.
    ScaleArrows(scaleFrom);
    if (delay > 0.0f)
        co_await platform::WaitForSeconds(delay);
    // The clock starts after the delay, so the arrows still get their full animateTime.
    const float start = platform::Time::time();
    for (;;) {
        float t = (platform::Time::time() - start) / animateTime;
        if (t >= 1.0f)
            break;
        ScaleArrows(scaleFrom + (scaleTo - scaleFrom) * t);
        co_await platform::WaitForNextFrame{};
    }
    ScaleArrows(scaleTo);
}

platform::Routine LevelSelectZoomButton::Fade(float from, float to, bool deactivateAtEnd) {
    const float start = platform::Time::time();
    for (;;) {
        float t = (platform::Time::time() - start) / animateTime;
        if (t >= 1.0f)
            break;
        // When hiding, a quarter of the way through gives 1 + (0 - 1) * 0.25 = 0.75.
        if (canvasGroup)
            canvasGroup->alpha = from + (to - from) * t;
        co_await platform::WaitForNextFrame{};
    }
    if (canvasGroup)
        canvasGroup->alpha = to;
    // A show passes false here; only a hide switches the button off, once the final opacity is
    // set.
    if (deactivateAtEnd)
        gameObject()->SetActive(false);
}
