#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"
#include "ui/FadePanel.h"

namespace platform {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace platform
namespace com::quillonstudio::input {
class InputManager;
}
class SceneController;
class EndSceneController;

// The screen before every hole: its number, title and story over the menu
// background while the hole loads underneath. Once the hole is there a
// tap-to-continue button fades in (or, when no tap is wanted, the splash
// closes by itself) and closing starts the hole with the camera coming down
// through the splash. The interface places and moves it; it never hides
// itself.
class StorySplashScreen : public FadePanel, public platform::Reportable {
    CF_COMPONENT(StorySplashScreen)
public:
    static constexpr const char* SCREEN_NAME = "story_splash_panel";
    static constexpr const char* STORY_KEY_PREFIX = "StoryLevel";
    // Seconds a splash without button waits after the load before it closes.
    static constexpr float CLOSE_WITHOUT_BUTTON_DELAY = 0.2f;

    // The last splash created (the interface holds one for the whole run).
    static inline platform::Ref<StorySplashScreen> instance;

    platform::Ref<platform::RectTransform> rectTransform;
    platform::Ref<platform::Text> storyText;
    platform::Ref<platform::Text> levelTitle;
    platform::Ref<platform::Text> levelNumber;
    platform::Ref<platform::CanvasGroup> closeButton;

    bool levelLoaded = false;
    bool enableButton = true;
    int currentLevel = 0;
    platform::Ref<com::quillonstudio::input::InputManager> inputManager;
    platform::Ref<SceneController> sceneController;
    // The ending scene's controller, started in the hole's place.
    platform::Ref<EndSceneController> endSceneController;

    // The hole number as shown: index + 1 with at least two digits.
    static std::string FormatNumber(int level);
    // Whether a splash is up and will start the hole that loads under it.
    static bool Introducing();

    // Fills the texts for `level` and starts the loading ambience.
    void SetUp(int level, bool enableButton);
    // Anchored at (0, H × pos): 1 one own height above the resting place, -1 one below.
    void SetPos(float pos);
    void LoadText();
    // Starts the hole (also the tap-to-continue button's action).
    void Close();

    // The hole has loaded and the splash waits for its button to be tapped.
    bool waitingForTap() const;
    bool closed() const { return closed_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }
    void Fields(platform::FieldVisitor& f) override;
    void Report(nlohmann::json& state) const override;

private:
    void OnSceneLoaded(const std::string& sceneName);
    void HideButton();
    platform::Routine WaitForTap();
    void StartHole();

    platform::Coroutine waiting_;
    bool subscribed_ = false;
    bool languageSubscribed_ = false;
    bool closed_ = false;
    float position_ = 0.0f;
};
