/*
 * Detaches the shadow and fades it out, or places it, attaches it again and fades it in. Both
 * directions share one coroutine that moves the sprite's opacity over time, and the parent
 * recorded in Awake is what fadeIn returns to.
 */
#include "golfer/ShadowController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"

CF_REGISTER_COMPONENT(ShadowController);

void ShadowController::Fields(platform::FieldVisitor& f) {
    f.Field("sprite", sprite);
}

void ShadowController::Awake() {
    if (!sprite)
        sprite = GetComponent<platform::SpriteRenderer>();
    realParent = transform()->parent();
}

void ShadowController::fadeOut() {
    // Keeps the world placement, so the shadow does not jump when it leaves its parent.
    transform()->SetParent(nullptr, true);
    StartCoroutine(Fade(0.0f));
}

void ShadowController::fadeIn(platform::Vector3 position) {
    transform()->SetPosition(position);
    if (realParent)
        transform()->SetParent(realParent.get(), true);
    StartCoroutine(Fade(1.0f));
}

bool ShadowController::attached() const {
    return realParent && transform()->parent() == realParent.get();
}

float ShadowController::opacity() const {
    return sprite ? sprite->color.a : 0.0f;
}

void ShadowController::SetOpacity(float alpha) {
    if (sprite)
        sprite->color = sprite->color.WithAlpha(alpha);
}

platform::Routine ShadowController::Fade(float target) {
    const float start = platform::Time::time();
    // Starts from the present opacity, so a fade begun midway does not jump. From 1 to 0, after
    // 0.1 of 0.3 s, the opacity is about 0.67.
    const float from = opacity();
    for (;;) {
        co_await platform::WaitForEndOfFrame{};
        const float elapsed = platform::Time::time() - start;
        if (elapsed >= FADE_TIME)
            break;
        SetOpacity(from + (target - from) * elapsed / FADE_TIME);
    }
    // Lands exactly on the target, since the loop ends before writing a final step.
    SetOpacity(target);
}
