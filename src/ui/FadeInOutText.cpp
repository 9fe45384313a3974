/*
 * Fades a text in from Start and, through a coroutine, out again after a delay.
 */
#include "ui/FadeInOutText.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/Text.h"

CF_REGISTER_COMPONENT(FadeInOutText);

void FadeInOutText::Fields(platform::FieldVisitor& f) {
    f.Field("fadeInTime", fadeInTime);
    f.Field("fadeOutDelayTime", fadeOutDelayTime);
    f.Field("fadeOutTime", fadeOutTime);
    f.Field("fadeText", fadeText);
}

void FadeInOutText::Start() {
    if (!fadeText)
        fadeText = GetComponent<platform::Text>();
    if (!fadeText)
        return;
    // The zero-length fade makes the text clear first, so that the next one has something to fade
    // in from.
    fadeText->CrossFadeAlpha(0.0f, 0.0f, false);
    fadeText->CrossFadeAlpha(1.0f, fadeInTime, false);
    StartCoroutine(FadeOutLater());
}

platform::Routine FadeInOutText::FadeOutLater() {
    // Counted from Start, so the fade-in is included: 1.8 + 2.0 = 3.8 seconds by default.
    co_await platform::WaitForSeconds(fadeInTime + fadeOutDelayTime);
    if (fadeText)
        fadeText->CrossFadeAlpha(0.0f, fadeOutTime, false);
}
