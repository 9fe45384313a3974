#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "ui/FadePanel.h"

namespace platform {
class AsyncPngWriter;
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
class UIImage;
}  // namespace platform
namespace com::quillonstudio::input {
class InputManager;
}
class CameraController;
class CircleSplash;
class FullScreenLevelScroll;
class IngameButtons;
class LevelSelectZoomButton;
class SelectLevelScroll;
class ShootIndicatorNew;
class SettingsPanel;
class WikiPanel;
class StorySplashScreen;
class GuideController;
class InstructionsPanel;
class MusicPlayerPanel;
// The ending's credits: called only once the ending is built.
class EngGameCreditsText;
class EndSceneController;

// The one interface object of the whole run, on the persistent interface
// canvas: it survives scene loads and every other part reaches it through
// `instance`. It owns the hole's buttons, the menu above the hole with its two
// level lists and the zoom between them, the splash wipe over the ball, the
// blackout of a restart, the screenshot button and the menu background whose
// colour follows the hole. A scene may wire its own indicator and wipe;
// without them it builds the default ones (and a canvas when it sits on none).
class InGameGui : public FadePanel, public platform::Reportable {
    CF_COMPONENT(InGameGui)
public:
    InGameGui();
    ~InGameGui() override;
    static constexpr const char* splashAnimationName = "CirpcleSplash 1";
    static constexpr const char* splashReverseAnimationName = "CirpcleSplash 1-REVERSE";
    static constexpr const char* splashReverseDoubleAnimationName = "CirpcleSplash 1-REVERSE_DOUBLE";
    // Sorting order of the canvas it builds when it sits on none.
    static constexpr int DEFAULT_CANVAS_ORDER = 10;
    static constexpr float BACKGROUND_BLEND_TIME = 0.8f;
    static constexpr float STORY_SHOW_TIME = 0.8f;
    static constexpr float OVERLAY_FADE_TIME = 0.5f;
    static constexpr float OVERLAY_SELECT_FADE_TIME = 0.3f;
    static constexpr float GRID_ZOOM_TIME = 0.8f;
    static constexpr float GRID_ZOOM_SCALE = 10.0f;
    static constexpr float PAGES_ZOOM_TIME = 0.5f;
    static constexpr float BLACKOUT_TIME = 0.6f;
    static constexpr float SHARE_DELAY = 1.0f;
    static constexpr float TOAST_TIME = 3.0f;
    static constexpr const char* SCREENSHOT_FILE = "cinderfairway.png";

    // The single live interface object, or none.
    static inline platform::Ref<InGameGui> instance;

    // Where the running splash wipe is centred (world point).
    platform::Vector3 currentPosition;
    // Buttons lying over the level lists: touches there are never swipes.
    std::vector<platform::Ref<platform::RectTransform>> buttonLisctForScrolls;
    // Menu background colour by the hole's menu colour; entry 0 is the main menu's.
    std::vector<platform::Color> menuColors;
    platform::Ref<platform::UIImage> menuBackground;
    platform::Ref<platform::UIImage> overlayLeft;
    platform::Ref<platform::UIImage> overlayRight;
    platform::Ref<ShootIndicatorNew> shootIndicator;
    platform::Ref<CircleSplash> circleSplash;
    platform::Ref<platform::RectTransform> circleSpashRect;
    platform::Ref<SettingsPanel> settingsPanel;
    platform::Ref<WikiPanel> wikiPanel;
    // The music player's card over the menu.
    platform::Ref<MusicPlayerPanel> musicPlayer;
    // The tutorial's hint layer and the instructions page, on this canvas.
    platform::Ref<InstructionsPanel> instructions;
    platform::Ref<StorySplashScreen> storySplashScreen;
    platform::Ref<IngameButtons> ingameButtons;
    platform::Ref<IngameButtons> menuButtons;
    platform::Ref<FullScreenLevelScroll> fullScreenScroll;
    platform::Ref<SelectLevelScroll> selectLevelScroll;
    platform::Ref<LevelSelectZoomButton> zoomButton;
    platform::Ref<com::quillonstudio::input::InputManager> inputManager;
    // In the ending scene, which has no input manager, its controller takes taps.
    platform::Ref<EndSceneController> endSceneController;
    platform::Ref<CameraController> camController;
    platform::Ref<GuideController> guide;
    platform::Ref<platform::CanvasGroup> blacoutImage;
    platform::Ref<platform::Button> resetLevelbutton;
    platform::Ref<platform::Button> cameraButton;
    platform::Ref<platform::Canvas> canvas;
    platform::Ref<EngGameCreditsText> endGameCredits;
    // The desktop's answer to the share sheet: the saved path, shown for a while.
    platform::Ref<platform::Text> shareToast;
    // The toast's backing, holding the text.
    platform::Ref<platform::UIImage> shareToastPanel;
    bool switchingScrolls = false;
    bool menuIsOpen = false;

    // Panels over the menu that are not part of this object (settings,
    // encyclopedia) tell it here whether one is open and how to close it, so
    // that Escape closes the innermost thing.
    std::function<bool()> panelOverMenuOpen;
    std::function<void()> closePanelOverMenu;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return true; }
    void Report(nlohmann::json& state) const override;

    // ---- called by the hole, the splash, the lists and the other panels ----
    void SetUpStorySplash(bool inMenu, int level, std::function<void()> callback, int startColor, bool firsttime);
    void SetUpStorySplashWithoutButton(bool inMenu, int level, std::function<void()> callback);
    void MoveSplashScreen(float pos);
    // The menu background's opacity (0..1), its colour kept.
    void OnCameraMenu(float f);
    void OnCameraMenuFinis();
    void CameraPanFinished();
    void CameraPanFinishedGuide();
    // At the top of the climb after a hole: the next hole, or the menu after the last.
    void LoadNextLevel();
    // The golfer while aiming: the indicator at `postion` (screen pixels),
    // shown only while `fillPerc` > 0.
    void SetShootIndicator(platform::Vector2 postion, float fillPerc, float fillAngle);
    void DisableShootIndicator();
    // The input machine: whether the open button may be used now.
    void SetOpenMenuButtonActive(bool active);
    void HideIngameMenu();
    void CloseAllIngameMenu();
    void EnableFullScreenScroll();
    void SetBackgroundIngameAnimation();
    void ShowEndGameScroll(float time);
    void ShowEndGameCredits(float time);
    // The splash wipe centred on a world point: closing onto it, opening from
    // it, or opening to a spotlight on it first (which hides the indicator).
    void PlaySplash(platform::Vector3 position);
    void PlaySplashReverse(platform::Vector3 position);
    void PlaySplashReverseDouble(platform::Vector3 position);

    // ---- bound to the interface's buttons ----
    void ShowMenu();
    void CloseMenu();
    void ShowIngameMenuButtons();
    void HideIngameMenuButtons();
    void ShowWiki();
    void ShowSettinsPanel();
    void ShowMusicPlayer();
    void ShowInstructions();
    void Resetlevel();
    void TakeScreenshot();
    void SwitchScrolls(int i);
    void ZoomButtonPressed() { SwitchScrolls(-1); }

    // ---- handlers of the level lists and of the cloud sync ----
    void OnScrollElementSelected(int level);
    void OnLevelSelect(int level);
    void RefreshUIOnSync();
    // Every scene load (the interface's own scene included): the level start,
    // the guide, the camera and input of the new scene, the background blend.
    void OnSceneLoaded(const std::string& sceneName);

    // ---- desktop ----
    // Whether the restart button could be pressed now: shown and usable, or
    // one tap away behind an open button that may be used.
    bool CanRestartNow() const;
    // Escape: closes the innermost open thing, or opens the menu in a hole
    // where nothing is open and the open button may be used.
    void OnEscape();
    // Where the screenshot is written.
    static std::string ScreenshotPath();

    bool IsInstance() const { return instance.get() == this; }
    bool isScreenshotRunning() const;
    bool isZooming() const;
    platform::Color backgroundColor() const;
    float backgroundAlpha() const;
    // The menu background is out and not faded away.
    bool backgroundShown() const;
    bool gridShown() const;
    bool pagesShown() const;

private:
    void BuildMissingParts();
    void FindSceneParts();
    void HookPanelsOverMenu();
    // The panel open over the menu ("settings", "wiki", "music",
    // "instructions"), empty when none.
    std::string PanelOverMenuName() const;
    void HandOverNoSwipeRects();
    void StartSplash(platform::Vector3 position, const char* clip);
    void PlaceSplash();
    int CurrentLevel() const;
    std::string CurrentSceneName() const;
    void SetInputHud(bool enabled);
    void SetListsEnabled(bool enabled);
    void ShowOverlays(bool show, float time);
    void SetMenuProgress(float s);
    void StopSwitch();
    void StartSwitch(platform::Routine routine);
    void ZoomInAfterSnap(int index);
    void SetStorySplashActive(bool active);
    bool HoleOpenButtonUsable() const;
    void ShowToast(const std::string& text);

    platform::Routine BlendBackground(platform::Color target);
    platform::Routine FirstStoryShow(std::function<void()> callback);
    platform::Routine ZoomIn(int index);
    platform::Routine ZoomOut();
    platform::Routine Scale(platform::Ref<platform::RectTransform> target, float from, float to, float duration);
    platform::Routine ResetRoutine();
    platform::Routine FadeBlackout(float from, float to);
    platform::Routine ScreenshotRoutine();
    platform::Routine ToastRoutine();

    platform::Coroutine backgroundBlend_;
    platform::Coroutine storyShow_;
    platform::Coroutine scrollSwitch_;
    platform::Coroutine reset_;
    platform::Coroutine screenshot_;
    platform::Coroutine toast_;
    // A zoom waiting for its snap to end; a later request or a closed menu
    // cancels it by moving the ticket on.
    uint64_t switchTicket_ = 0;
    bool escapeWasDialog_ = false;
    std::string lastScreenshot_;
    std::unique_ptr<platform::AsyncPngWriter> pngWriter_;
};
