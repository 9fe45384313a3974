/*
 * Runs an element's cross-fade as a coroutine and answers hit tests from its rectangle.
 * CrossFadeAlpha stops the running fade before it starts Fade from the alpha reached so far, so
 * two fades do not write fadeAlpha_ in turn. Awake adds a RectTransform where there is none, and
 * Raycast reports no hit without one.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>())
        gameObject()->AddComponent<RectTransform>();
}

bool Graphic::isFading() const {
    return fade_ && IsCoroutineRunning(fade_);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (fade_)
        StopCoroutine(fade_);
    // Cleared before the early returns below, so that isFading is false when the alpha is set at
    // once.
    fade_ = {};
    if (fadeAlpha_ == alpha)
        return;
    if (duration <= 0.0f || !gameObject()->activeInHierarchy()) {
        fadeAlpha_ = alpha;
        return;
    }
    fade_ = StartCoroutine(Fade(fadeAlpha_, alpha, duration, ignoreTimeScale));
}

Routine Graphic::Fade(float from, float to, float duration, bool ignoreTimeScale) {
    // The first step lands at once, as a fade started this frame has already
    // had this frame's time.
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        fadeAlpha_ = Mathf::LerpUnclamped(from, to, Mathf::Clamp01(elapsed / duration));
        // Leaves before the wait, so the fade ends in the frame that reaches its duration.
        if (elapsed >= duration)
            break;
        co_await WaitForNextFrame{};
    }
    // Lands on the exact target, whatever the interpolation rounded to.
    fadeAlpha_ = to;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

void Graphic::Fields(FieldVisitor& f) {
    f.Field("color", color);
    f.Field("raycastTarget", raycastTarget);
}

}  // namespace platform
