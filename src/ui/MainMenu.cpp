/*
 * Drives the opening of the menu scene as a chain of callbacks, and swaps panels by fading one out
 * before another comes in. When the menu scene loads, a level is picked, the intro panel fades in
 * and out, the story splash is set up and the level is loaded; each step is started by the
 * callback of the one before. The chosen level and the name of the step stay in members between
 * callbacks. Callbacks that return to the menu hold a Ref and test it, because the menu may be
 * gone by the time a fade ends.
 */
#include "ui/MainMenu.h"

#include <algorithm>

#include "audio/RadioPlayer.h"
#include "ending/IntroAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "progression/GamePrefManager.h"
#include "progression/PreLoadScene.h"
#include "progression/SceneSwitcher.h"
#include "ui/FadePanel.h"
#include "ui/InstructionsPanel.h"
#include "ui/SelectMode.h"
#include "ui/SplashStage.h"
#include "ui/StarsScript.h"

using platform::Ref;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(MainMenu);

void MainMenu::Fields(platform::FieldVisitor& f) {
    f.Field("background", background);
    f.Field("inGameGUI", inGameGUI);
    f.Field("selectMode", selectMode);
    f.Field("instructions", instructions);
    f.Field("allPanels", allPanels);
}

void MainMenu::Awake() {
    // A second menu removes itself before it subscribes, so subscribed_ stays false and its
    // OnDestroy touches neither the scene event nor the shared instance.
    if (instance && !IsInstance()) {
        platform::Destroy(this);
        return;
    }
    instance = this;
    platform::SceneManager::sceneLoaded().Add(this, &MainMenu::OnSceneLoaded);
    subscribed_ = true;
    Ref<MainMenu> self(this);
    // Closing a radio player that is listed as a panel leads back to the select-mode panel.
    for (auto& panel : allPanels)
        if (auto* player = dynamic_cast<RadioPlayer*>(panel.get()))
            player->onClose = [self] {
                if (self)
                    self->FadeInMain();
            };
}

void MainMenu::OnDestroy() {
    if (subscribed_)
        platform::SceneManager::sceneLoaded().Remove(this, &MainMenu::OnSceneLoaded);
    subscribed_ = false;
    if (IsInstance())
        instance = nullptr;
}

// With 18 levels, asked 3 gives 3, asked -1 with stored 25 gives 17, and a negative stored value
// gives 0. The empty list is handled first, because clamp needs an upper bound that is not below
// the lower one.
int MainMenu::LevelToOpen(int asked, int stored, int levelCount) {
    if (levelCount <= 0)
        return -1;
    const int level = asked >= 0 ? asked : stored;
    return std::clamp(level, 0, levelCount - 1);
}

void MainMenu::_fadeOutAllBut(FadePanel* panel, Callback callback) {
    for (auto& other : allPanels) {
        if (!other || other.get() == panel || !other->isVisible())
            continue;
        // The callback is moved into this one fade, so the loop must end here; going on would pass
        // an emptied callback to the next panel.
        other->FadeOutContent(std::move(callback));
        return;
    }
    if (callback)
        callback();
}

void MainMenu::OnSceneLoaded(const std::string& sceneName) {
    if (sceneName == MENU_SCENE)
        RunOpening();
}

void MainMenu::RunOpening() {
    _fadeOutAllBut(selectMode.get(), nullptr);
    const int levelCount = static_cast<int>(SceneSwitcher::levels.size());
    // A hole asked for on the command line counts for the first opening only.
    const int asked = PreLoadScene::requestedLevel;
    // Consumed here so the next opening reads -1. For asked 4, this run skips the intro and shows
    // the splash without its button; the next run goes by the stored level.
    PreLoadScene::requestedLevel = -1;
    SelectMode::skipIntro = asked >= 0;
    withButton_ = asked < 0;
    level_ = LevelToOpen(asked, GamePrefManager::GetLastPlayedLevel(), levelCount);
    if (level_ < 0) {
        step_ = "noLevels";
        Log::E("MainMenu: the level list is empty, there is no hole to open");
        return;
    }
    // Goes straight to the splash, since IntroPanelDone uses selectMode without testing it.
    if (!selectMode) {
        IntroPanelGone();
        return;
    }
    step_ = "introPanel";
    Ref<MainMenu> self(this);
    selectMode->FadeInContent([self] {
        if (self)
            self->IntroPanelDone();
    });
}

void MainMenu::IntroPanelDone() {
    step_ = "introPanelOut";
    if (SplashStage* stage = SplashStage::instance.get())
        stage->SetBackgroundIngameAnimation();
    // The splash waits for the end of this fade, so the two do not overlap.
    Ref<MainMenu> self(this);
    selectMode->FadeOutContent([self] {
        if (self)
            self->IntroPanelGone();
    });
}

void MainMenu::IntroPanelGone() {
    step_ = "splash";
    Ref<MainMenu> self(this);
    SetUpStorySplash(level_, [self] {
        if (self)
            self->OpenLevel();
    });
}

void MainMenu::OpenLevel() {
    step_ = "loading";
    if (SceneSwitcher* switcher = SceneSwitcher::instance.get())
        switcher->LoadLevel(level_);
}

void MainMenu::HideInstructionTasks() {
    if (auto* panel = dynamic_cast<InstructionsPanel*>(instructions.get()))
        panel->HideTasks();
}

void MainMenu::SetUpStorySplash(int level, Callback callback) {
    HideInstructionTasks();
    // Read before the background is switched off below, because it decides whether the splash
    // slides in over the menu or is placed directly.
    bool inMenu = background && background->isVisible();
    if (!inMenu)
        _fadeOutAllBut(nullptr, nullptr);
    if (background)
        background->gameObject()->SetActive(false);
    if (SplashStage* stage = SplashStage::instance.get())
        stage->SetUpStorySplash(inMenu, level, std::move(callback), ColorConsts::MenuColor::light, true, withButton_);
    else
        Log::E("MainMenu: there is no interface to show the story splash");
    // Leaving out the button holds for one splash only; later calls get it again unless RunOpening
    // clears the flag.
    withButton_ = true;
    Ref<FadePanel> ingame = inGameGUI;
    _fadeOutAllBut(ingame.get(), [ingame] {
        if (ingame)
            ingame->FadeInContent(nullptr);
    });
}

void MainMenu::FadeInBackground(Callback callback) {
    HideInstructionTasks();
    if (!background) {
        if (callback)
            callback();
        return;
    }
    // SetUpStorySplash leaves this object inactive, so it has to be woken before it can fade in.
    background->gameObject()->SetActive(true);
    background->FadeInContent(std::move(callback));
}

void MainMenu::FadeOutBackground(Callback callback) {
    if (!background) {
        if (callback)
            callback();
        return;
    }
    background->FadeOutContent(std::move(callback));
}

void MainMenu::FadeInIngame(Callback callback) {
    // Without an interface panel the callback still runs, at once, so a caller's sequence does not
    // stall.
    if (inGameGUI)
        inGameGUI->FadeInContent(std::move(callback));
    else if (callback)
        callback();
}

void MainMenu::FadeOutIngame(Callback callback) {
    if (inGameGUI)
        inGameGUI->FadeOutContent(std::move(callback));
    else if (callback)
        callback();
}

void MainMenu::FadeInMain() {
    // The lambda keeps its own Ref to the panel and so does not depend on this menu still
    // existing. If the Ref is empty, the shown panel still fades out and nothing replaces it.
    Ref<SelectMode> panel = selectMode;
    _fadeOutAllBut(panel.get(), [panel] {
        if (panel)
            panel->FadeInContent(nullptr);
    });
}

void MainMenu::FadeInInstructions() {
    Ref<FadePanel> panel = instructions;
    _fadeOutAllBut(panel.get(), [panel] {
        if (panel)
            panel->FadeInContent(nullptr);
    });
}

void MainMenu::Report(nlohmann::json& state) const {
    // A duplicate that is about to be destroyed must not overwrite the real menu's entry.
    if (!IsInstance())
        return;
    const IntroAnimation* film = selectMode ? selectMode->introAnim.get() : nullptr;
    nlohmann::json panels = nlohmann::json::array();
    for (const auto& panel : allPanels)
        panels.push_back(panel ? panel->gameObject()->name : "");
    state["opening"] = {{"step", step_},
                        {"level", level_},
                        {"introPanel", selectMode ? selectMode->step() : "none"},
                        {"introFilm", !film ? "none" : (film->finished() ? "finished" : (film->playing() ? "playing" : "waiting"))},
                        {"panels", panels},
                        {"inGameGUI", inGameGUI ? inGameGUI->gameObject()->name : ""},
                        {"instructions", instructions ? instructions->gameObject()->name : ""}};
}
