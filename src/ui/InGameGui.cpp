/*
 * Runs the interface that stays alive across scene loads: the menu over a hole, the two level
 * lists, the splash wipe, the story splash, restart, Escape and screenshots. One object is live
 * through `instance`, and a duplicate removes itself in Awake. OnSceneLoaded looks up the camera,
 * guide and input of the new scene, and the other methods work with what it found. Longer actions
 * are coroutines with a handle each, and delayed callbacks hold a Ref that they test first.
 * switchingScrolls and switchTicket_ keep list zooms from overlapping.
 */
#include "ui/InGameGui.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "camera/CameraController.h"
#include "ending/EndSceneController.h"
#include "hole/SceneController.h"
#include "input/InputManager.h"
#include "input/ShootIndicatorNew.h"
#include "localization/LocalizationManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Clipboard.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/AsyncPngWriter.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ServiceOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiActions.h"
#include "progression/SceneSwitcher.h"
#include "services/AnayliticManager.h"
#include "services/CloudSyncManager.h"
#include "ui/CircleSplash.h"
#include "ui/IngameButtons.h"
#include "ui/LevelSelectZoomButton.h"
#include "ui/OpenCloseMenuButton.h"
#include "ui/SplashStage.h"
#include "ui/lists/FullScreenLevelScroll.h"
#include "ui/lists/SelectLevelScroll.h"

#include "ui/settings/SettingsPanel.h"
#include "ui/wiki/WikiPanel.h"

#include "ui/GuideController.h"
#include "ui/InstructionsPanel.h"
#include "ui/MusicPlayerPanel.h"
#include "ui/StorySplashScreen.h"

// The ending's credits join the interface when the ending is built; until
// then the calls to them are left out.
#if __has_include("ending/EngGameCreditsText.h")
#include "ending/EngGameCreditsText.h"
#define CF_HAS_END_CREDITS 1
#endif

using com::quillonstudio::cloud::sync::CloudSyncManager;
using com::quillonstudio::input::InputManager;
using platform::Color;
using platform::Ref;
using platform::Routine;
using platform::Vector2;
using platform::Vector3;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(InGameGui);
CF_UI_ACTION(InGameGui, ShowMenu);
CF_UI_ACTION(InGameGui, CloseMenu);
CF_UI_ACTION(InGameGui, ShowIngameMenuButtons);
CF_UI_ACTION(InGameGui, HideIngameMenuButtons);
CF_UI_ACTION(InGameGui, ShowWiki);
CF_UI_ACTION(InGameGui, ShowSettinsPanel);
CF_UI_ACTION(InGameGui, ShowMusicPlayer);
CF_UI_ACTION(InGameGui, ShowInstructions);
CF_UI_ACTION(InGameGui, Resetlevel);
CF_UI_ACTION(InGameGui, TakeScreenshot);
CF_UI_ACTION(InGameGui, ZoomButtonPressed);

namespace {

float Elapsed(float start, float duration) {
    // Progress from 0 at `start` to 1 after `duration`: 0.25 seconds into 0.5 give 0.5. A duration
    // of 0 or less returns 2, which lies past the end test of every loop here, so such a loop
    // makes just its first pass.
    return duration > 0.0f ? (platform::Time::time() - start) / duration : 2.0f;
}

bool ActiveInScene(const platform::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

void SetObjectActive(const platform::Component* c, bool active) {
    if (c)
        c->gameObject()->SetActive(active);
}

void SetUniformScale(platform::RectTransform* rt, float s) {
    if (rt)
        rt->transform()->SetLocalScale({s, s, 1.0f});
}

std::string Hex(Color c) {
    char text[16];
    // Rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, written as 80. The clamp keeps
    // each channel at two digits.
    auto byte = [](float v) { return static_cast<int>(platform::Mathf::Clamp01(v) * 255.0f + 0.5f); };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

}  // namespace

InGameGui::InGameGui() : pngWriter_(std::make_unique<platform::AsyncPngWriter>()) {}

// A screenshot still being written is finished first.
InGameGui::~InGameGui() = default;

void InGameGui::Fields(platform::FieldVisitor& f) {
    // The base class adds fadeTime and fadeContent, which this override would otherwise hide.
    FadePanel::Fields(f);
    f.Field("buttonLisctForScrolls", buttonLisctForScrolls);
    f.Field("menuColors", menuColors);
    f.Field("menuBackground", menuBackground);
    f.Field("overlayLeft", overlayLeft);
    f.Field("overlayRight", overlayRight);
    f.Field("shootIndicator", shootIndicator);
    f.Field("circleSplash", circleSplash);
    f.Field("ingameButtons", ingameButtons);
    f.Field("menuButtons", menuButtons);
    f.Field("fullScreenScroll", fullScreenScroll);
    f.Field("selectLevelScroll", selectLevelScroll);
    f.Field("zoomButton", zoomButton);
    f.Field("blacoutImage", blacoutImage);
    f.Field("resetLevelbutton", resetLevelbutton);
    f.Field("cameraButton", cameraButton);
    f.Field("canvas", canvas);
    f.Field("shareToast", shareToast);
    f.Field("shareToastPanel", shareToastPanel);
    f.Field("storySplashScreen", storySplashScreen);
    f.Field("settingsPanel", settingsPanel);
    f.Field("wikiPanel", wikiPanel);
    f.Field("musicPlayer", musicPlayer);
    f.Field("instructions", instructions);
#ifdef CF_HAS_END_CREDITS
    f.Field("endGameCredits", endGameCredits);
#endif
}

// ---------------------------------------------------------------- creation

void InGameGui::Awake() {
    if (instance && !IsInstance()) {
        // Inert until it is gone: none of its buttons or lists may act.
        gameObject()->SetActive(false);
        platform::Destroy(gameObject());
        // Leaving here keeps the duplicate from taking over `instance`, building parts or
        // subscribing to any event.
        return;
    }
    instance = this;
    platform::DontDestroyOnLoad(gameObject());
    // Has to run before the splash is used below, since circleSplash is dereferenced there without
    // a test.
    BuildMissingParts();
    platform::SceneManager::sceneLoaded().Add(this, &InGameGui::OnSceneLoaded);
    if (CloudSyncManager* sync = CloudSyncManager::instance.get()) {
        // The entry is added with this object as its owner, which is how OnDestroy finds and
        // removes it. The Ref covers a call that comes after the object has gone.
        Ref<InGameGui> self(this);
        sync->onCouldSyncedChange.Add(
            [self] {
                if (self)
                    self->RefreshUIOnSync();
            },
            this);
    }
    circleSpashRect = circleSplash->GetComponent<platform::RectTransform>();
    circleSplash->gameObject()->SetActive(false);
    FindSceneParts();
}

void InGameGui::BuildMissingParts() {
    // A canvas further up is preferred. One is added only when there is none, and only an added
    // canvas gets the default sorting order.
    if (!canvas)
        canvas = gameObject()->GetComponentInParent<platform::Canvas>();
    if (!canvas) {
        canvas = gameObject()->AddComponent<platform::Canvas>();
        canvas->sortingOrder = DEFAULT_CANVAS_ORDER;
    }
    if (!shootIndicator)
        shootIndicator = ShootIndicatorNew::CreateDefault(transform());
    if (!circleSplash)
        circleSplash = CircleSplash::CreateDefault(transform());
}

// The panels that are built apart from this object are found where they are
// when the prefab does not name them.
void InGameGui::FindSceneParts() {
    if (!storySplashScreen)
        storySplashScreen = platform::FindObjectOfType<StorySplashScreen>(true);
    if (!settingsPanel)
        settingsPanel = platform::FindObjectOfType<SettingsPanel>(true);
    if (!wikiPanel)
        wikiPanel = platform::FindObjectOfType<WikiPanel>(true);
    // Runs again at each scene load, because a panel may have been found just now. The hooks are
    // assigned, not appended, so repeating this leaves one hook per panel.
    HookPanelsOverMenu();
#ifdef CF_HAS_END_CREDITS
    if (!endGameCredits)
        endGameCredits = platform::FindObjectOfType<EngGameCreditsText>(true);
#endif
}

// A closed panel gives the level lists back to whichever interface is live
// then (the panels outlive no interface, but a stale one must not be called).
static void GiveListsBack() {
    if (InGameGui::instance)
        InGameGui::instance->EnableFullScreenScroll();
}

void InGameGui::HookPanelsOverMenu() {
    if (settingsPanel)
        settingsPanel->onClosed = GiveListsBack;
    if (wikiPanel)
        wikiPanel->onClosed = GiveListsBack;
    // Each panel closes itself on Escape; the menu only has to stay open under it.
    Ref<InGameGui> self(this);
    // Asked by OnEscape before it closes the menu. It looks at the panels at the moment of the
    // call, so a panel found by a later scene load counts too.
    panelOverMenuOpen = [self] {
        if (!self)
            return false;
        const bool settingsOpen = self->settingsPanel && self->settingsPanel->gameObject()->activeInHierarchy();
        const bool wikiOpen = self->wikiPanel && self->wikiPanel->gameObject()->activeInHierarchy();
        const bool musicOpen = self->musicPlayer && self->musicPlayer->isOpen();
        const bool helpOpen = self->instructions && self->instructions->pageOpen();
        return settingsOpen || wikiOpen || musicOpen || helpOpen;
    };
    // The instructions page has no key of its own.
    closePanelOverMenu = [self] {
        if (self && self->instructions && self->instructions->pageOpen())
            self->instructions->Close();
    };
}

void InGameGui::HandOverNoSwipeRects() {
    if (selectLevelScroll)
        selectLevelScroll->buttonLisctForScrolls = buttonLisctForScrolls;
    if (fullScreenScroll)
        fullScreenScroll->buttonLisctForScrolls = buttonLisctForScrolls;
}

void InGameGui::Start() {
    if (!IsInstance())
        return;
    HandOverNoSwipeRects();
    // A choice in the grid only zooms to that level's page. Loading a hole is left to
    // OnLevelSelect, the callback given to the pages.
    if (selectLevelScroll)
        selectLevelScroll->SetUp([self = Ref<InGameGui>(this)](int level) {
            if (self)
                self->OnScrollElementSelected(level);
        });
}

void InGameGui::OnDestroy() {
    platform::SceneManager::sceneLoaded().RemoveOwner(this);
    if (CloudSyncManager* sync = CloudSyncManager::instance.get())
        sync->onCouldSyncedChange.RemoveOwner(this);
    // Only the live interface may clear the slot; a duplicate on its way out would otherwise wipe
    // the survivor's entry.
    if (IsInstance())
        instance.Reset();
}

int InGameGui::CurrentLevel() const {
    return SceneSwitcher::currentLevelIndex;
}

std::string InGameGui::CurrentSceneName() const {
    int level = CurrentLevel();
    if (SceneSwitcher* switcher = SceneSwitcher::instance.get()) {
        const auto& items = switcher->GetSceneListItems();
        // An index outside the list, like a missing switcher, falls through to the name of the
        // active scene.
        if (level >= 0 && level < static_cast<int>(items.size()))
            return items[static_cast<size_t>(level)].sceneName;
    }
    return platform::SceneManager::GetActiveSceneName();
}

void InGameGui::OnSceneLoaded(const std::string& sceneName) {
    if (!IsInstance())
        return;
    FindSceneParts();
    // The first menu colour is the default, or white when the list is empty. A hole may choose
    // another below: with four colours, menuColor 2 takes the third, while 7 is out of range and
    // keeps the first.
    Color target = menuColors.empty() ? Color::white() : menuColors[0];
    if (sceneName == "Menu") {
        // With no camera here, ShowMenu and CloseMenu jump to their end state, and Escape does not
        // open the menu.
        camController.Reset();
        guide = {};
    } else {
        AnayliticManager::ReportLevelStart(CurrentSceneName());
        guide = {};
        // The tutorial guide lives only in the first hole of the list; an
        // empty list has no first hole and so no guide.
        const auto& levels = SceneSwitcher::levels;
        if (!levels.empty() && sceneName == levels.front())
            guide = platform::FindObjectOfType<GuideController>();
        // A hole chosen from the open menu is loaded without CloseMenu, so the open flag and the
        // side overlays are reset here.
        menuIsOpen = false;
        SetObjectActive(overlayLeft.get(), false);
        SetObjectActive(overlayRight.get(), false);
        camController = platform::FindObjectOfType<CameraController>();
        SceneController* hole = platform::FindObjectOfType<SceneController>();
        const int index = hole ? hole->menuColor : 0;
        if (index >= 0 && index < static_cast<int>(menuColors.size()))
            target = menuColors[static_cast<size_t>(index)];
    }
    // A second load can arrive during the blend; two blends would write the same colour in turn.
    if (backgroundBlend_)
        StopCoroutine(backgroundBlend_);
    backgroundBlend_ = StartCoroutine(BlendBackground(target));
    inputManager = platform::FindObjectOfType<InputManager>(true);
    // The ending's controller is looked for only when there is no input manager, so at most one of
    // the two is set for SetInputHud.
    endSceneController = inputManager ? nullptr : platform::FindObjectOfType<EndSceneController>(true);
}

// Colour only: the opacity belongs to the camera's climbs and glides.
Routine InGameGui::BlendBackground(Color target) {
    if (!menuBackground)
        co_return;
    Ref<platform::UIImage> background = menuBackground;
    const Color from = background->color;
    target.a = from.a;
    const float start = platform::Time::time();
    for (float t = 0.0f; t < 1.0f; t = Elapsed(start, BACKGROUND_BLEND_TIME)) {
        background->color = Color::Lerp(from, target, t);
        co_await platform::WaitForNextFrame{};
        // The image can be destroyed during the wait, so it is tested again before the next write.
        if (!background)
            co_return;
    }
    background->color = target;
}

// ---------------------------------------------------------------- the hole's heads-up layer

void InGameGui::SetShootIndicator(Vector2 postion, float fillPerc, float fillAngle) {
    if (!shootIndicator)
        return;
    shootIndicator->SetShootIndicator(postion, fillPerc, fillAngle);
    // The indicator gets its values before it is shown. A fill of 0 or less hides it.
    shootIndicator->gameObject()->SetActive(fillPerc > 0.0f);
}

void InGameGui::DisableShootIndicator() {
    if (shootIndicator)
        shootIndicator->DisableShootIndicator();
}

void InGameGui::SetOpenMenuButtonActive(bool active) {
    if (ingameButtons)
        ingameButtons->SetOpenMenuButtonActive(active);
}

void InGameGui::SetInputHud(bool enabled) {
    // Calls go to whichever controller OnSceneLoaded found. When the scene has neither, the call
    // does nothing.
    if (inputManager)
        inputManager->InputEnabledHUD(enabled);
    else if (endSceneController)
        endSceneController->InputEnabledHUD(enabled);
}

void InGameGui::ShowIngameMenuButtons() {
    // While the row of buttons is open the hole gets no input; HideIngameMenuButtons gives it
    // back.
    SetInputHud(false);
    if (ingameButtons)
        ingameButtons->ShowButtons();
}

void InGameGui::HideIngameMenuButtons() {
    SetInputHud(true);
    if (ingameButtons)
        ingameButtons->CloseButtons();
}

void InGameGui::HideIngameMenu() {
    HideIngameMenuButtons();
}

void InGameGui::CloseAllIngameMenu() {
    if (ingameButtons)
        ingameButtons->CloseButtonsAll();
}

void InGameGui::CameraPanFinished() {
    // In the tutorial hole the open button waits for the ball's first stop, when GuideController
    // calls CameraPanFinishedGuide instead.
    if (guide)
        return;
    if (ingameButtons)
        ingameButtons->ShowOnlyOpen();
}

void InGameGui::CameraPanFinishedGuide() {
    if (ingameButtons)
        ingameButtons->ShowOnlyOpen();
}

// ---------------------------------------------------------------- splash wipe

void InGameGui::PlaySplash(Vector3 position) {
    StartSplash(position, splashAnimationName);
}

void InGameGui::PlaySplashReverse(Vector3 position) {
    StartSplash(position, splashReverseAnimationName);
}

void InGameGui::PlaySplashReverseDouble(Vector3 position) {
    // The aiming indicator belongs to the shot just ended and must not show through the opening.
    DisableShootIndicator();
    StartSplash(position, splashReverseDoubleAnimationName);
}

void InGameGui::StartSplash(Vector3 position, const char* clip) {
    if (!circleSplash)
        return;
    currentPosition = position;
    // The order matters. An inactive object cannot run the clip's coroutine, and an opening clip
    // leaves the object inactive when it ends. Placing the splash before Play lets the first
    // radius be measured from the new centre.
    circleSplash->gameObject()->SetActive(true);
    PlaceSplash();
    circleSplash->Play(clip);
}

void InGameGui::Update() {
    if (!IsInstance())
        return;
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape))
        OnEscape();
}

void InGameGui::LateUpdate() {
    // The camera may still move while the wipe plays: keep it on its world point.
    if (circleSplash && circleSplash->isPlaying())
        PlaceSplash();
    // Noted after this frame's updates, so that OnEscape in the next frame can tell that a dialog
    // was still open a frame ago.
    escapeWasDialog_ = platform::ServiceOverlay::IsOpen();
}

void InGameGui::PlaceSplash() {
    platform::Camera* camera = platform::Camera::main();
    if (!camera || !circleSpashRect)
        return;
    Vector3 screen = camera->WorldToScreenPoint(currentPosition);
    platform::Canvas* root = circleSpashRect->rootCanvas();
    float scale = root ? root->scaleFactor() : 1.0f;
    Vector2 point{screen.x, screen.y};
    // Turns screen pixels into canvas units, which fits the splash's lower-left anchor: at a scale
    // of 2, pixel (800, 600) lands at (400, 300). A scale of 0 or less leaves the point undivided.
    circleSpashRect->SetAnchoredPosition(scale > 0.0f ? point / scale : point);
}

// ---------------------------------------------------------------- story splash and menu background

void InGameGui::SetStorySplashActive(bool active) {
    SetObjectActive(storySplashScreen.get(), active);
}

void InGameGui::MoveSplashScreen(float pos) {
    // When a SplashStage exists it shows the story splash; the panel held here is the fallback.
    // The set-up methods below make the same choice.
    if (SplashStage* stage = SplashStage::instance.get()) {
        stage->MoveSplashScreen(pos);
        return;
    }
    if (storySplashScreen)
        storySplashScreen->SetPos(pos);
}

void InGameGui::OnCameraMenu(float f) {
    if (menuBackground)
        menuBackground->SetAlpha(platform::Mathf::Clamp01(f));
}

void InGameGui::OnCameraMenuFinis() {
    SetObjectActive(menuBackground.get(), false);
    SetStorySplashActive(false);
}

void InGameGui::SetBackgroundIngameAnimation() {
    if (!menuBackground)
        return;
    // Takes the first menu colour but keeps the opacity the background has now.
    if (!menuColors.empty())
        menuBackground->color = menuColors[0].WithAlpha(menuBackground->color.a);
    SetObjectActive(menuBackground.get(), true);
}

void InGameGui::SetUpStorySplash(bool inMenu, int level, std::function<void()> callback, int startColor,
                                 bool firsttime) {
    // As for the splash without a button: the stage beside the interface shows it.
    if (SplashStage* stage = SplashStage::instance.get()) {
        stage->SetUpStorySplash(inMenu, level, std::move(callback), static_cast<ColorConsts::MenuColor>(startColor),
                                firsttime, true);
        if (menuButtons)
            menuButtons->CloseButtonsAll();
        if (ingameButtons)
            ingameButtons->CloseButtonsAll();
        return;
    }
    SetObjectActive(menuBackground.get(), true);
    SetStorySplashActive(true);
    if (inMenu) {
        // A startColor outside the list leaves the background's colour as it is.
        if (menuBackground && startColor >= 0 && startColor < static_cast<int>(menuColors.size()))
            menuBackground->color = menuColors[static_cast<size_t>(startColor)].WithAlpha(menuBackground->color.a);
        if (storySplashScreen) {
            storySplashScreen->SetUp(level, true);
            // The starting point of FirstStoryShow, which moves the splash from -1 to 0.
            storySplashScreen->SetPos(-1.0f);
        }
        // Stopping the earlier show also drops its callback, which it would have called only at
        // its end.
        if (storyShow_)
            StopCoroutine(storyShow_);
        storyShow_ = StartCoroutine(FirstStoryShow(std::move(callback)));
        auto select = [self = Ref<InGameGui>(this)](int l) {
            if (self)
                self->OnLevelSelect(l);
        };
        if (fullScreenScroll) {
            // The first time the pages are set up at the given level. After that they go to the
            // last hole in the list: with 18 levels, index 17.
            if (firsttime)
                fullScreenScroll->SetUp(level, select);
            else
                fullScreenScroll->SetLevel(static_cast<int>(SceneSwitcher::levels.size()) - 1, select, false);
        }
    } else {
        if (storySplashScreen) {
            storySplashScreen->SetUp(level, true);
            storySplashScreen->SetPos(1.0f);
        }
    }
    if (menuButtons)
        menuButtons->CloseButtonsAll();
    if (ingameButtons)
        ingameButtons->CloseButtonsAll();
}

Routine InGameGui::FirstStoryShow(std::function<void()> callback) {
    const float start = platform::Time::time();
    for (float t = 0.0f; t < 1.0f; t = Elapsed(start, STORY_SHOW_TIME)) {
        // t runs from 0 to 1, so halfway through STORY_SHOW_TIME the position is -0.5.
        MoveSplashScreen(t - 1.0f);
        co_await platform::WaitForNextFrame{};
    }
    // Sets the resting place exactly before the callback, which may rely on the splash having
    // arrived.
    MoveSplashScreen(0.0f);
    if (callback)
        callback();
}

void InGameGui::SetUpStorySplashWithoutButton(bool inMenu, int level, std::function<void()> callback) {
    // The story splash and its stage live beside the interface; they cover the
    // screen while the chosen hole loads.
    if (SplashStage* stage = SplashStage::instance.get()) {
        stage->SetUpStorySplashWithoutButton(inMenu, level, std::move(callback));
        return;
    }
    SetObjectActive(menuBackground.get(), true);
    SetStorySplashActive(true);
    if (storySplashScreen) {
        storySplashScreen->SetUp(level, false);
        storySplashScreen->SetPos(1.0f);
    }
}

void InGameGui::LoadNextLevel() {
    if (SceneSwitcher* switcher = SceneSwitcher::instance.get()) {
        // After the last hole the way leads back to the menu. Without a switcher only the buttons
        // close.
        if (switcher->CanLoadNext())
            switcher->LoadNext();
        else
            switcher->LoadMenu();
    }
    if (menuButtons)
        menuButtons->CloseButtonsAll();
    if (ingameButtons)
        ingameButtons->CloseButtonsAll();
}

void InGameGui::ShowEndGameScroll(float time) {
#ifdef CF_HAS_END_CREDITS
    if (endGameCredits)
        endGameCredits->StartEndGameLines(time);
#else
    (void)time;
#endif
}

void InGameGui::ShowEndGameCredits(float time) {
#ifdef CF_HAS_END_CREDITS
    if (endGameCredits)
        endGameCredits->SetUpScrollCredits(time);
#else
    (void)time;
#endif
}

// ---------------------------------------------------------------- level lists

bool InGameGui::gridShown() const {
    return ActiveInScene(selectLevelScroll.get());
}

bool InGameGui::pagesShown() const {
    return ActiveInScene(fullScreenScroll.get());
}

void InGameGui::OnLevelSelect(int level) {
    Log::D("LEVEL SELECTED " + std::to_string(level));
    SoundManager::PlayClip(SoundType::MenuButton1, false);
    SetObjectActive(fullScreenScroll.get(), false);
    SetObjectActive(menuButtons.get(), false);
    if (ingameButtons)
        ingameButtons->CloseButtonsAll();
    SetUpStorySplashWithoutButton(false, level, nullptr);
    // The splash is set up at position 1 on the fallback path and moved to 0 at once, with no
    // slide, so that it is in place before LoadLevel runs below.
    MoveSplashScreen(0.0f);
    for (auto* overlay : {overlayLeft.get(), overlayRight.get()})
        if (overlay)
            overlay->CrossFadeAlpha(0.0f, OVERLAY_SELECT_FADE_TIME, false);
    // Loading comes last, after the lists are hidden and the splash has been put up.
    if (SceneSwitcher* switcher = SceneSwitcher::instance.get())
        switcher->LoadLevel(level);
}

void InGameGui::OnScrollElementSelected(int level) {
    Log::D("LEVEL SELECTED " + std::to_string(level));
    SoundManager::PlayClip(SoundType::MenuButton1, false);
    SwitchScrolls(level);
}

bool InGameGui::isZooming() const {
    return scrollSwitch_ && IsCoroutineRunning(scrollSwitch_);
}

void InGameGui::StopSwitch() {
    // Makes every snap callback still waiting out of date. One that captured ticket 4 finds 5 here
    // and returns without starting its zoom.
    ++switchTicket_;
    if (scrollSwitch_)
        StopCoroutine(scrollSwitch_);
    scrollSwitch_ = {};
}

void InGameGui::StartSwitch(Routine routine) {
    scrollSwitch_ = StartCoroutine(std::move(routine));
}

void InGameGui::ZoomInAfterSnap(int index) {
    // Taken after SwitchScrolls has called StopSwitch, so it stays valid until the next request or
    // until the menu closes.
    const uint64_t ticket = switchTicket_;
    Ref<InGameGui> self(this);
    auto zoom = [self, ticket, index] {
        // A closed menu or a newer request has taken this zoom's place.
        if (!self || self->switchTicket_ != ticket || !self->gridShown())
            return;
        self->StartSwitch(self->ZoomIn(index));
    };
    selectLevelScroll->SnapToElement(index, zoom, true);
}

void InGameGui::SwitchScrolls(int i) {
    // A request made during a zoom is dropped. ZoomIn and ZoomOut clear the flag at their end, and
    // so do ShowMenu and CloseMenu.
    if (switchingScrolls || !selectLevelScroll || !fullScreenScroll)
        return;
    if (gridShown()) {
        StopSwitch();
        // -1 stands for no particular level. The grid first snaps to the element the pages have in
        // their middle, and the zoom then takes whatever the grid itself reports as its middle.
        if (i == -1) {
            // Zoom into the grid's own middle once the snap has ended.
            const uint64_t ticket = switchTicket_;
            Ref<InGameGui> self(this);
            Ref<SelectLevelScroll> grid = selectLevelScroll;
            grid->SnapToElement(fullScreenScroll->CalculateNearestToMiddle(), [self, grid, ticket] {
                if (!self || !grid || self->switchTicket_ != ticket || !self->gridShown())
                    return;
                self->StartSwitch(self->ZoomIn(grid->CalculateNearestToMiddle()));
            }, true);
        } else {
            auto select = [self = Ref<InGameGui>(this)](int l) {
                if (self)
                    self->OnLevelSelect(l);
            };
            // The pages are set to the level while still hidden, so they are ready when ZoomIn
            // shows them.
            fullScreenScroll->SetLevel(i, select, i == CurrentLevel());
            ZoomInAfterSnap(i);
        }
    } else if (pagesShown()) {
        StopSwitch();
        StartSwitch(ZoomOut());
    } else {
        // With neither list on screen nothing starts. Leaving before the flag is set matters,
        // because no routine would clear it again.
        return;
    }
    switchingScrolls = true;
}

Routine InGameGui::Scale(Ref<platform::RectTransform> target, float from, float to, float duration) {
    // Applied before the first wait, so the target never shows a frame at its former scale.
    SetUniformScale(target.get(), from);
    const float start = platform::Time::time();
    for (float t = 0.0f; t <= 1.0f; t = Elapsed(start, duration)) {
        SetUniformScale(target.get(), from + (to - from) * t);
        co_await platform::WaitForNextFrame{};
    }
    // The loop ends once t has passed 1, so the exact end scale is set here.
    SetUniformScale(target.get(), to);
}

Routine InGameGui::ZoomIn(int index) {
    Ref<SelectLevelScroll> grid = selectLevelScroll;
    Ref<FullScreenLevelScroll> pages = fullScreenScroll;
    if (!grid || !pages)
        co_return;
    grid->FadeOut(nullptr);
    // The hidden pages jump to the chosen level now, so that no scrolling is seen when they
    // appear.
    pages->SnapToElementInstant(index);
    if (zoomButton)
        zoomButton->AnimateToActive(nullptr);
    Ref<platform::RectTransform> gridRect = grid->GetComponent<platform::RectTransform>();
    Ref<platform::RectTransform> pagesRect = pages->GetComponent<platform::RectTransform>();
    // Scaled to nothing before the pages are switched on below; otherwise they could flash at full
    // size.
    SetUniformScale(pagesRect.get(), 0.0f);
    co_await Scale(gridRect, 1.0f, GRID_ZOOM_SCALE, GRID_ZOOM_TIME);
    // The lists change places between the two scalings: the grid has reached GRID_ZOOM_SCALE, and
    // the pages then grow from 0 to 1.
    SetObjectActive(grid.get(), false);
    SetObjectActive(pages.get(), true);
    co_await Scale(pagesRect, 0.0f, 1.0f, PAGES_ZOOM_TIME);
    Log::D("SET TO FALSE");
    if (grid)
        grid->unlockScroll();
    // Cleared only when both scalings are done; from here SwitchScrolls accepts a request again.
    switchingScrolls = false;
}

Routine InGameGui::ZoomOut() {
    Ref<SelectLevelScroll> grid = selectLevelScroll;
    Ref<FullScreenLevelScroll> pages = fullScreenScroll;
    if (!grid || !pages)
        co_return;
    if (zoomButton)
        zoomButton->AnimateToInactive(nullptr);
    // The grid opens at the hole whose page was in the middle, so the player keeps their place.
    grid->SnapToElementInstant(pages->CalculateNearestToMiddle());
    Ref<platform::RectTransform> gridRect = grid->GetComponent<platform::RectTransform>();
    Ref<platform::RectTransform> pagesRect = pages->GetComponent<platform::RectTransform>();
    SetUniformScale(gridRect.get(), 0.0f);
    co_await Scale(pagesRect, 1.0f, 0.0f, PAGES_ZOOM_TIME);
    // ZoomIn in reverse: the pages shrink to 0 and leave, then the grid comes back from
    // GRID_ZOOM_SCALE to 1. The pages keep scale 0, which is why ShowMenu sets them to 1 again.
    SetObjectActive(pages.get(), false);
    SetObjectActive(grid.get(), true);
    grid->Refresh();
    grid->FadeIn();
    co_await Scale(gridRect, GRID_ZOOM_SCALE, 1.0f, GRID_ZOOM_TIME);
    Log::D("SET TO FALSE");
    switchingScrolls = false;
}

void InGameGui::SetListsEnabled(bool enabled) {
    if (selectLevelScroll)
        selectLevelScroll->SetEnabled(enabled);
    if (fullScreenScroll)
        fullScreenScroll->SetEnabled(enabled);
}

void InGameGui::EnableFullScreenScroll() {
    SetListsEnabled(true);
}

void InGameGui::RefreshUIOnSync() {
    if (selectLevelScroll)
        selectLevelScroll->Refresh();
    // The pages are handed their selection callback again with the refresh, so a page picked
    // afterwards still leads to OnLevelSelect.
    if (fullScreenScroll)
        fullScreenScroll->Refresh([self = Ref<InGameGui>(this)](int l) {
            if (self)
                self->OnLevelSelect(l);
        });
}

// ---------------------------------------------------------------- the menu above the hole

void InGameGui::ShowOverlays(bool show, float time) {
    for (auto* overlay : {overlayLeft.get(), overlayRight.get()}) {
        if (!overlay)
            continue;
        // The overlay takes over the background's colour but keeps its own opacity, which the fade
        // controls.
        if (menuBackground)
            overlay->color = menuBackground->color.WithAlpha(overlay->color.a);
        if (show) {
            // A fade-in starts from a clear, active overlay. A fade-out leaves the object active;
            // CloseMenu switches it off on arrival.
            overlay->gameObject()->SetActive(true);
            overlay->SetAlpha(0.0f);
        }
        overlay->CrossFadeAlpha(show ? 1.0f : 0.0f, time, false);
    }
}

void InGameGui::SetMenuProgress(float s) {
    // s is 0 with the menu fully open and 1 at the hole, so the background's opacity runs the
    // other way: s = 0.25 gives 0.75.
    OnCameraMenu(1.0f - s);
    if (fullScreenScroll)
        fullScreenScroll->SetPos(s);
}

void InGameGui::ShowMenu() {
    if (menuIsOpen)
        return;
    if (guide)
        guide->HideExtraStep();
    if (selectLevelScroll)
        selectLevelScroll->unlockScroll();
    // A zoom that was cut off never cleared the flag, and SwitchScrolls would then ignore every
    // request in this menu.
    switchingScrolls = false;
    menuIsOpen = true;
    AnayliticManager::ReportScreenVisit("menu_panel");
    if (fullScreenScroll) {
        SetObjectActive(fullScreenScroll.get(), true);
        // An earlier ZoomOut leaves the pages at scale 0, where they would be active but
        // invisible.
        SetUniformScale(fullScreenScroll->GetComponent<platform::RectTransform>(), 1.0f);
    }
    SetObjectActive(menuBackground.get(), true);
    if (ingameButtons)
        ingameButtons->CloseButtonsAll();
    // The hole must not react to touches meant for the menu; CloseMenu gives the input back on
    // arrival.
    SetInputHud(false);
    if (fullScreenScroll)
        fullScreenScroll->SetLevel(CurrentLevel(), [self = Ref<InGameGui>(this)](int l) {
            if (self)
                self->OnLevelSelect(l);
        }, true);
    Ref<InGameGui> self(this);
    auto progress = [self](float s) {
        if (self)
            self->SetMenuProgress(s);
    };
    // The buttons and side overlays wait for the end of the move. The interface may be gone by
    // then, hence the test.
    auto arrived = [self] {
        if (!self)
            return;
        if (self->menuButtons)
            self->menuButtons->ShowButtons();
        self->ShowOverlays(true, OVERLAY_FADE_TIME);
    };
    if (camController)
        camController->MenuSwitchCamera(progress, arrived);
    else {
        // Without a camera there is no move to follow, so the end state is applied at once:
        // progress first, then arrival.
        progress(0.0f);
        arrived();
    }
}

void InGameGui::CloseMenu() {
    if (selectLevelScroll)
        selectLevelScroll->unlockScroll();
    switchingScrolls = false;
    // A zoom still running, or still waiting for its snap, would leave a list
    // over the hole when it ends after the menu has gone.
    StopSwitch();
    if (menuButtons)
        menuButtons->CloseButtonsAll();
    if (gridShown()) {
        Ref<SelectLevelScroll> grid = selectLevelScroll;
        // The grid stays active until it has faded. The Ref is tested because the fade ends later.
        grid->FadeOut([grid] {
            if (grid)
                grid->gameObject()->SetActive(false);
        });
    }
    ShowOverlays(false, OVERLAY_FADE_TIME);
    Ref<InGameGui> self(this);
    auto progress = [self](float s) {
        if (self)
            self->SetMenuProgress(s);
    };
    auto arrived = [self] {
        if (!self)
            return;
        // What was drawn over the hole is switched off only now, so it stays visible during the
        // camera's move.
        if (self->ingameButtons)
            self->ingameButtons->ShowOnlyOpen();
        SetObjectActive(self->fullScreenScroll.get(), false);
        // A grid still fading out leaves with the menu too.
        SetObjectActive(self->selectLevelScroll.get(), false);
        self->SetInputHud(true);
        SetObjectActive(self->menuBackground.get(), false);
        SetObjectActive(self->overlayLeft.get(), false);
        SetObjectActive(self->overlayRight.get(), false);
    };
    if (camController)
        camController->MenuSwitchCamera(progress, arrived);
    else {
        progress(1.0f);
        arrived();
    }
    // Dropped as soon as closing begins, not on arrival, so another Escape during the move does
    // not call CloseMenu again.
    menuIsOpen = false;
}

void InGameGui::ShowWiki() {
    // The lists lie under the panel and must not scroll with it. They are enabled again by the
    // panel's onClosed hook, set in HookPanelsOverMenu.
    SetListsEnabled(false);
    if (wikiPanel) {
        wikiPanel->ShowWIki(CurrentLevel());
        wikiPanel->FadeInContent(nullptr);
    }
}

void InGameGui::ShowSettinsPanel() {
    SetListsEnabled(false);
    if (settingsPanel) {
        settingsPanel->ShowSettingsPanel();
        settingsPanel->FadeInContent(nullptr);
    }
}

// The music player's card, over the menu like the settings; closing it gives
// the lists back.
void InGameGui::ShowMusicPlayer() {
    if (!musicPlayer)
        return;
    SetListsEnabled(false);
    musicPlayer->Open();
}

// The instructions page, over the menu.
void InGameGui::ShowInstructions() {
    if (!instructions)
        return;
    SetListsEnabled(false);
    instructions->FadeInContent(nullptr);
}

// ---------------------------------------------------------------- restart

void InGameGui::Resetlevel() {
    // Stays off until ResetRoutine ends, and CanRestartNow reads it, so a restart under way blocks
    // the next one.
    if (resetLevelbutton)
        resetLevelbutton->interactable = false;
    if (reset_)
        StopCoroutine(reset_);
    reset_ = StartCoroutine(ResetRoutine());
}

Routine InGameGui::FadeBlackout(float from, float to) {
    Ref<platform::CanvasGroup> blackout = blacoutImage;
    const float start = platform::Time::time();
    // The opacity is written at the start of each pass, before the wait, so the first value
    // applied is `from`.
    for (float t = 0.0f; t < 1.0f; t = Elapsed(start, BLACKOUT_TIME)) {
        if (blackout)
            blackout->alpha = from + (to - from) * t;
        co_await platform::WaitForNextFrame{};
    }
    if (blackout)
        blackout->alpha = to;
}

Routine InGameGui::ResetRoutine() {
    SetObjectActive(blacoutImage.get(), true);
    HideIngameMenu();
    // The hole is replaced only once the screen is fully black. This object survives the load
    // through DontDestroyOnLoad, so the routine can carry on and fade back in.
    co_await FadeBlackout(0.0f, 1.0f);
    // The switcher reloads the whole scene. Without one, the hole's own controller resets it in
    // place.
    if (SceneSwitcher* switcher = SceneSwitcher::instance.get())
        switcher->ReloadLevel();
    else if (SceneController* hole = platform::FindObjectOfType<SceneController>())
        hole->ResetLevel();
    co_await FadeBlackout(1.0f, 0.0f);
    SetObjectActive(blacoutImage.get(), false);
    if (resetLevelbutton)
        resetLevelbutton->interactable = true;
}

bool InGameGui::HoleOpenButtonUsable() const {
    if (!ingameButtons || !ingameButtons->openButton)
        return false;
    const OpenCloseMenuButton* open = ingameButtons->openButton.get();
    // The button has to be visible, show its open side and be active; one that is merely on screen
    // does not count.
    return ActiveInScene(open) && open->isOpen && open->isActive;
}

bool InGameGui::CanRestartNow() const {
    if (menuIsOpen || !resetLevelbutton || !resetLevelbutton->interactable)
        return false;
    if (ActiveInScene(resetLevelbutton.get()) && resetLevelbutton->IsInteractable())
        return true;
    // The restart button may be folded away with its row. Restarting is then still allowed as long
    // as the open button could be used.
    return HoleOpenButtonUsable();
}

// ---------------------------------------------------------------- Escape

void InGameGui::OnEscape() {
    // The dialog that took this key closed itself before this frame's turn.
    if (platform::ServiceOverlay::IsOpen() || escapeWasDialog_)
        return;
    // One press does one thing, outermost layer first: a panel over the menu, then the menu, then
    // the open row of buttons. Only when none of them is open can the key open the menu.
    if (panelOverMenuOpen && panelOverMenuOpen()) {
        if (closePanelOverMenu)
            closePanelOverMenu();
        return;
    }
    if (menuIsOpen) {
        CloseMenu();
        return;
    }
    if (ingameButtons && ingameButtons->closeButton && ActiveInScene(ingameButtons->closeButton.get())) {
        HideIngameMenuButtons();
        return;
    }
    // Needs a hole's camera, so the key opens nothing in the \"Menu\" scene.
    if (camController && HoleOpenButtonUsable())
        ShowMenu();
}

// ---------------------------------------------------------------- screenshot and share

std::string InGameGui::ScreenshotPath() {
    // The file name is fixed, so every screenshot uses the same path in the cache folder.
    return (std::filesystem::path(platform::Application::cacheDir()) / SCREENSHOT_FILE).string();
}

bool InGameGui::isScreenshotRunning() const {
    return screenshot_ && IsCoroutineRunning(screenshot_);
}

void InGameGui::TakeScreenshot() {
    // A second request would hide the interface and start the writer while the first still needs
    // both, so it is ignored.
    if (isScreenshotRunning())
        return;
    if (cameraButton)
        cameraButton->interactable = false;
    screenshot_ = StartCoroutine(ScreenshotRoutine());
}

Routine InGameGui::ScreenshotRoutine() {
    co_await platform::WaitForNextFrame{};
    // Holds the same canvas to the end, so that the one switched off here is the one switched on
    // again.
    Ref<platform::Canvas> hidden = canvas;
    if (hidden)
        hidden->SetEnabled(false);
    platform::RenderSystem* render = platform::Engine::Current()->GetSystem<platform::RenderSystem>();
    // Every interface layer leaves the picture, the hole's own overlays too.
    if (render)
        render->SetUiHidden(true);
    // The capture has to wait until a frame has been drawn without the interface.
    co_await platform::WaitForEndOfFrame{};
    const std::string path = ScreenshotPath();
    bool started = false;
    if (render) {
        // Only the read-back stays on this thread; compressing a grainy frame
        // takes far longer than a frame.
        started = pngWriter_->Start(render->CaptureFrame(), path);
        // Shown again right after the capture, so the interface is missing only briefly; the
        // writer needs nothing more from the screen.
        render->SetUiHidden(false);
    }
    if (hidden)
        hidden->SetEnabled(true);
    co_await platform::WaitForSeconds(SHARE_DELAY);
    // The write has had a second; waiting for it here keeps runs the same
    // however busy the machine is.
    const bool saved = started && pngWriter_->Wait();
    // An empty path marks a failed attempt, and Report passes it on in that form.
    lastScreenshot_ = saved ? path : std::string();
    if (saved) {
        Log::D("ScreenshotTaken! Saved at: " + path);
        // The desktop's share: the path on the clipboard and in a toast.
        platform::Clipboard::SetText(path);
        std::string label = LocalizationManager::instance
                                ? LocalizationManager::instance->GetLocalizedValue("ScreenshotSaved")
                                : std::string("Screenshot saved");
        ShowToast(label + "\n" + path);
        AnayliticManager::ReportSocialShare(CurrentSceneName());
    } else {
        Log::E("Screenshot: nothing was saved at " + path);
    }
    // Reached after success and failure alike, so the button cannot stay disabled.
    if (cameraButton)
        cameraButton->interactable = true;
}

void InGameGui::ShowToast(const std::string& text) {
    if (!shareToast)
        return;
    shareToast->text = text;
    // The earlier toast's timer would otherwise fade out the new text too soon.
    if (toast_)
        StopCoroutine(toast_);
    toast_ = StartCoroutine(ToastRoutine());
}

Routine InGameGui::ToastRoutine() {
    Ref<platform::Text> toast = shareToast;
    Ref<platform::UIImage> panel = shareToastPanel;
    SetObjectActive(panel.get(), true);
    toast->gameObject()->SetActive(true);
    // The last toast ended with text and panel faded to 0, so both are made opaque again.
    toast->SetAlpha(1.0f);
    if (panel)
        panel->SetAlpha(1.0f);
    co_await platform::WaitForSeconds(TOAST_TIME);
    if (toast)
        toast->CrossFadeAlpha(0.0f, OVERLAY_FADE_TIME, false);
    if (panel)
        panel->CrossFadeAlpha(0.0f, OVERLAY_FADE_TIME, false);
    // The panel stays active until its fade has ended; switching it off sooner would cut the fade
    // short.
    co_await platform::WaitForSeconds(OVERLAY_FADE_TIME);
    SetObjectActive(panel.get(), false);
}

// ---------------------------------------------------------------- run report

Color InGameGui::backgroundColor() const {
    return menuBackground ? menuBackground->color : Color::white();
}

float InGameGui::backgroundAlpha() const {
    return menuBackground ? menuBackground->GetAlpha() : 0.0f;
}

bool InGameGui::backgroundShown() const {
    // An active background faded to 0 counts as not shown.
    return ActiveInScene(menuBackground.get()) && backgroundAlpha() > 0.0f;
}

std::string InGameGui::PanelOverMenuName() const {
    // Applies the same four tests as panelOverMenuOpen. If several panels are open, the first in
    // this order gives the name.
    if (settingsPanel && settingsPanel->gameObject()->activeInHierarchy())
        return "settings";
    if (wikiPanel && wikiPanel->gameObject()->activeInHierarchy())
        return "wiki";
    if (musicPlayer && musicPlayer->isOpen())
        return "music";
    if (instructions && instructions->pageOpen())
        return "instructions";
    return "";
}

void InGameGui::Report(nlohmann::json& state) const {
    // A duplicate waiting to be removed must not write over the live interface's entry.
    if (!IsInstance())
        return;
    auto group = [](const Ref<IngameButtons>& g) {
        nlohmann::json j;
        j["shown"] = ActiveInScene(g.get());
        // Each step tests the Ref before using it, so a group or button that is missing is
        // reported as false.
        j["open"] = g && g->openButton && ActiveInScene(g->openButton.get()) && g->openButton->isOpen;
        j["openActive"] = g && g->openButton && g->openButton->isActive;
        j["close"] = g && g->closeButton && ActiveInScene(g->closeButton.get()) && g->closeButton->isOpen;
        int shown = 0;
        if (g)
            for (const auto& b : g->buttons)
                shown += ActiveInScene(b.get()) ? 1 : 0;
        j["buttonsShown"] = shown;
        return j;
    };
    nlohmann::json j;
    j["menuOpen"] = menuIsOpen;
    // The grid is tested first, so it is the one named should both lists be active.
    j["shownList"] = gridShown() ? "grid" : (pagesShown() ? "pages" : "none");
    j["switchingScrolls"] = switchingScrolls;
    j["background"] = {{"active", ActiveInScene(menuBackground.get())},
                       {"color", Hex(backgroundColor())},
                       {"alpha", backgroundAlpha()}};
    j["holeButtons"] = group(ingameButtons);
    j["menuButtons"] = group(menuButtons);
    // The blackout's opacity counts only while its object is active; otherwise 0 is reported.
    j["blackout"] = blacoutImage && ActiveInScene(blacoutImage.get()) ? blacoutImage->alpha : 0.0f;
    j["splash"] = circleSplash && circleSplash->isPlaying() ? circleSplash->currentClip() : "";
    j["lastScreenshot"] = lastScreenshot_;
    j["panelOverMenu"] = PanelOverMenuName();
    state["interface"] = j;
}
