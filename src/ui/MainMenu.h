#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

class FadePanel;
class SelectMode;
class StarsScript;

// The opening of every visit to the menu scene, and the switch between the
// menu's panels (only one shown at a time). The opening: the intro panel
// fades in (first launch: disclaimer and film), fades out, the last played
// hole's story splash slides in and that hole loads under it. One per run.
class MainMenu : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(MainMenu)
public:
    using Callback = std::function<void()>;

    static constexpr const char* MENU_SCENE = "Menu";
    static inline platform::Ref<MainMenu> instance;

    platform::Ref<StarsScript> background;
    // The interface controller's panel, when the interface is one.
    platform::Ref<FadePanel> inGameGUI;
    platform::Ref<SelectMode> selectMode;
    platform::Ref<FadePanel> instructions;
    // Every panel the menu may fade out, in this order.
    std::vector<platform::Ref<FadePanel>> allPanels;

    // The hole the opening opens: the one asked for on the command line, else
    // the last one played, kept inside the level list.
    static int LevelToOpen(int asked, int stored, int levelCount);

    void FadeInBackground(Callback callback);
    void FadeOutBackground(Callback callback);
    void FadeInIngame(Callback callback);
    void FadeOutIngame(Callback callback);
    void FadeInMain();
    void FadeInInstructions();
    void SetUpStorySplash(int level, Callback callback);
    // Fades out the first shown panel other than `panel` (only that one) and
    // calls back when it has gone; at once when there is none.
    void _fadeOutAllBut(FadePanel* panel, Callback callback);

    const std::string& openingStep() const { return step_; }
    int openingLevel() const { return level_; }

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;
    void Report(nlohmann::json& state) const override;

private:
    void OnSceneLoaded(const std::string& sceneName);
    void HideInstructionTasks();
    void RunOpening();
    void IntroPanelDone();
    void IntroPanelGone();
    void OpenLevel();
    bool IsInstance() const { return instance.get() == this; }

    bool subscribed_ = false;
    // A hole asked for on the command line starts without waiting for a tap.
    bool withButton_ = true;
    std::string step_ = "waiting";
    int level_ = -1;
};
