#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/ColorConsts.h"

namespace platform {
class UIImage;
}
class StorySplashScreen;

// The interface's side of the story splash: the menu background behind it,
// bringing the splash in (sliding up in the menu, or waiting one height above
// for the camera's climb to bring it down) and hiding both when the camera has
// come down into a hole. It lives on the persistent interface canvas beside
// the interface controller, which hands its splash calls on to it.
class SplashStage : public platform::Behaviour {
    CF_COMPONENT(SplashStage)
public:
    // Seconds the splash takes to slide in over the menu.
    static constexpr float SLIDE_IN_TIME = 0.8f;

    static inline platform::Ref<SplashStage> instance;

    platform::Ref<platform::UIImage> menuBackground;
    // Background colour per menu colour; entry 0 is the main menu's.
    std::vector<platform::Color> menuColors;
    platform::Ref<StorySplashScreen> storySplashScreen;

    // In the menu the splash slides in from one height below over 0.8 s and
    // then calls back; otherwise it waits one height above (no callback).
    // Without button it closes by itself once its hole has loaded.
    void SetUpStorySplash(bool inMenu, int level, std::function<void()> callback, ColorConsts::MenuColor startColor,
                          bool firsttime, bool withButton = true);
    // A splash that closes by itself once its hole has loaded.
    void SetUpStorySplashWithoutButton(bool inMenu, int level, std::function<void()> callback);
    void MoveSplashScreen(float pos);
    // Menu background opacity, its colour kept.
    void OnCameraMenu(float f);
    // The camera has left the menu position: background and splash go.
    void OnCameraMenuFinis();
    void CameraPanFinished();
    // The main menu's background colour, shown.
    void SetBackgroundIngameAnimation();
    bool sliding() const;

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

private:
    void ShowStage();
    platform::Color MenuColorOf(int index) const;
    platform::Routine SlideIn(std::function<void()> callback);

    platform::Coroutine slide_;
};
