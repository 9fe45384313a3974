/*
 * Keeps one graphic fading in and out at random speeds by looping a coroutine that starts whenever
 * the component is enabled.
 */
#include "ui/StarFade.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

CF_REGISTER_COMPONENT(StarFade);

void StarFade::Fields(platform::FieldVisitor& f) {
    f.Field("img", img);
    f.Field("minTime", minTime);
    f.Field("maxTime", maxTime);
}

void StarFade::SetPositionAndScale(platform::Vector2 position, float scale) {
    // Without a rectangle the position is skipped, but the scale is still applied.
    if (auto* rect = GetComponent<platform::RectTransform>())
        rect->SetAnchoredPosition(position);
    transform()->SetLocalScale({scale, scale, scale});
}

void StarFade::OnEnable() {
    if (!img)
        img = GetComponent<platform::Graphic>();
    if (!img)
        return;
    // The zero-length fade puts the star at alpha 0, so the first fade in Twinkle starts from
    // dark.
    img->CrossFadeAlpha(0.0f, 0.0f, false);
    StartCoroutine(Twinkle());
}

platform::Routine StarFade::Twinkle() {
    for (;;) {
        float d = platform::Random::Range(minTime, maxTime);
        if (img)
            img->CrossFadeAlpha(1.0f, d, false);
        // Waiting the same d that the fade was given makes the next fade begin as this one ends.
        // With 1 and 3 as limits, a star may brighten over 1.2 s and then dim over 2.7 s.
        co_await platform::WaitForSeconds(d);
        d = platform::Random::Range(minTime, maxTime);
        if (img)
            img->CrossFadeAlpha(0.0f, d, false);
        co_await platform::WaitForSeconds(d);
    }
}
