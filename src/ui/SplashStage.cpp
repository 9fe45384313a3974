/*
 * Places the story splash and its coloured background, and slides the splash in when it is opened
 * from the menu. The slide runs from position -1 to 0 and then calls back; outside the menu the
 * splash is put at position 1 straight away. After that, callers can move the splash and fade the
 * background, and OnCameraMenuFinis switches both objects off until ShowStage wakes them again.
 */
#include "ui/SplashStage.h"


#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/UIImage.h"
#include "ui/InGameGui.h"
#include "ui/StorySplashScreen.h"

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(SplashStage);

void SplashStage::Fields(platform::FieldVisitor& f) {
    f.Field("menuBackground", menuBackground);
    f.Field("menuColors", menuColors);
    f.Field("storySplashScreen", storySplashScreen);
}

void SplashStage::Awake() {
    // The first stage keeps the shared instance; a later one stays alive without claiming it,
    // which is why OnDestroy compares before clearing.
    if (instance && instance.get() != this)
        return;
    instance = this;
}

void SplashStage::OnDestroy() {
    if (instance.get() == this)
        instance = nullptr;
}

platform::Color SplashStage::MenuColorOf(int index) const {
    // With three colours, index -1 or 3 gives the first one; an empty list gives dark blue.
    if (index < 0 || index >= static_cast<int>(menuColors.size()))
        return menuColors.empty() ? ColorConsts::darkBlue : menuColors.front();
    return menuColors[static_cast<size_t>(index)];
}

void SplashStage::ShowStage() {
    if (menuBackground)
        menuBackground->gameObject()->SetActive(true);
    if (storySplashScreen)
        storySplashScreen->gameObject()->SetActive(true);
}

void SplashStage::SetUpStorySplash(bool inMenu, int level, std::function<void()> callback,
                                   ColorConsts::MenuColor startColor, bool /*firsttime*/, bool withButton) {
    ShowStage();
    if (!storySplashScreen)
        return;
    // There is no slide on this path, so the callback is not run; only an in-menu splash reports
    // back.
    if (!inMenu) {
        storySplashScreen->SetUp(level, withButton);
        storySplashScreen->SetPos(1.0f);
        return;
    }
    if (menuBackground)
        menuBackground->color = MenuColorOf(static_cast<int>(startColor));
    storySplashScreen->SetUp(level, withButton);
    storySplashScreen->SetPos(-1.0f);
    // Two slides with different start times would otherwise both set the position each frame.
    if (slide_)
        StopCoroutine(slide_);
    slide_ = StartCoroutine(SlideIn(std::move(callback)));
}

void SplashStage::SetUpStorySplashWithoutButton(bool /*inMenu*/, int level, std::function<void()> /*callback*/) {
    ShowStage();
    if (!storySplashScreen)
        return;
    storySplashScreen->SetUp(level, false);
    storySplashScreen->SetPos(1.0f);
}

platform::Routine SplashStage::SlideIn(std::function<void()> callback) {
    const float start = platform::Time::time();
    for (;;) {
        const float t = (platform::Time::time() - start) / SLIDE_IN_TIME;
        if (t >= 1.0f)
            break;
        // A quarter of the way through, t is 0.25 and the position -0.75.
        if (storySplashScreen)
            storySplashScreen->SetPos(-1.0f + t);
        co_await platform::WaitForNextFrame{};
    }
    // The loop ends at or past t = 1 without setting a position, so the resting place is set
    // exactly here, before the callback.
    if (storySplashScreen)
        storySplashScreen->SetPos(0.0f);
    if (callback)
        callback();
}

bool SplashStage::sliding() const {
    return slide_ && IsCoroutineRunning(slide_);
}

void SplashStage::MoveSplashScreen(float pos) {
    if (storySplashScreen)
        storySplashScreen->SetPos(pos);
}

void SplashStage::OnCameraMenu(float f) {
    // Only the opacity changes; the object stays active even at 0, until OnCameraMenuFinis.
    if (menuBackground)
        menuBackground->color.a = f;
}

void SplashStage::OnCameraMenuFinis() {
    if (menuBackground)
        menuBackground->gameObject()->SetActive(false);
    if (storySplashScreen)
        storySplashScreen->gameObject()->SetActive(false);
}

// The hole's buttons belong to the interface controller.
void SplashStage::CameraPanFinished() {
    Log::D("SplashStage: the camera's pan over the hole has ended");
    // The hole's open button comes now (unless the tutorial guide shows it later).
    if (InGameGui* gui = InGameGui::instance.get())
        gui->CameraPanFinished();
}

void SplashStage::SetBackgroundIngameAnimation() {
    if (!menuBackground)
        return;
    // Assigning the whole colour also replaces the opacity that OnCameraMenu may have left, and
    // the next line undoes the switch-off by OnCameraMenuFinis.
    menuBackground->color = MenuColorOf(0);
    menuBackground->gameObject()->SetActive(true);
}
