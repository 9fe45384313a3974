/*
 * Carries a story splash from setup, through the loading of a hole, to the start of that hole.
 * SetUp fills the texts and re-arms the splash, and the scene-loaded event then collects the new
 * scene's controllers, blocks input and starts WaitForTap. That routine either closes the splash
 * itself or readies the button, after which Update or the button leads to Close. Close hands
 * StartHole's callbacks to the loaded controller, which drive the splash, the menu background and
 * the return of input. The flags levelLoaded and closed_ guard this order: Close works only after
 * a load and once per SetUp.
 */
#include "ui/StorySplashScreen.h"

#include <cstdio>

#include "audio/AtmosphereSoundController.h"
#include "audio/Radio.h"
#include "audio/SoundManager.h"
#include "ending/EndSceneController.h"
#include "hole/SceneController.h"
#include "input/InputManager.h"
#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/SceneSwitcher.h"
#include "services/AnayliticManager.h"
#include "services/RateUsRequest.h"
#include "ui/SplashStage.h"

using com::quillonstudio::input::InputManager;
using platform::Ref;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(StorySplashScreen);

void StorySplashScreen::Fields(platform::FieldVisitor& f) {
    FadePanel::Fields(f);
    f.Field("rectTransform", rectTransform);
    f.Field("storyText", storyText);
    f.Field("levelTitle", levelTitle);
    f.Field("levelNumber", levelNumber);
    f.Field("closeButton", closeButton);
}

// Level indices count from 0, so 0 gives "01", 9 gives "10" and 99 gives "100"; the width of two
// is a minimum and cuts nothing off.
std::string StorySplashScreen::FormatNumber(int level) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", level + 1);
    return text;
}

// Turns false as soon as Close sets closed_, even though the splash object may still be active
// while the camera moves.
bool StorySplashScreen::Introducing() {
    const StorySplashScreen* splash = instance.get();
    return splash && splash->enabled() && splash->gameObject()->activeInHierarchy() && !splash->closed_;
}

// The first splash serves the whole run; the copy in a reloaded menu scene
// stays inert until its canvas removes it.
void StorySplashScreen::Awake() {
    if (instance && instance.get() != this)
        return;
    instance = this;
    if (!rectTransform)
        rectTransform = GetComponent<platform::RectTransform>();
}

void StorySplashScreen::Start() {
    if (closeButton)
        closeButton->interactable = false;
    LocalizationManager* manager = LocalizationManager::instance.get();
    if (!manager)
        return;
    // The handler holds a Ref and tests it, so a language change after the splash is gone does
    // nothing. The owner and method key passed along identify the handler for the Remove in
    // OnDestroy.
    Ref<StorySplashScreen> self(this);
    manager->onLanguageChange.Add(
        [self] {
            if (self)
                self->LoadText();
        },
        this, platform::MethodKey(&StorySplashScreen::LoadText));
    languageSubscribed_ = true;
}

void StorySplashScreen::OnEnable() {
    // Each time the splash is switched on it has to wait for a new load; until OnSceneLoaded sets
    // this again, Close refuses to run.
    levelLoaded = false;
    // The flag keeps a repeated enable from adding the handler twice, which would run
    // OnSceneLoaded twice per load.
    if (!subscribed_) {
        platform::SceneManager::sceneLoaded().Add(this, &StorySplashScreen::OnSceneLoaded);
        subscribed_ = true;
    }
    HideButton();
}

void StorySplashScreen::OnDisable() {
    if (subscribed_)
        platform::SceneManager::sceneLoaded().Remove(this, &StorySplashScreen::OnSceneLoaded);
    subscribed_ = false;
}

void StorySplashScreen::OnDestroy() {
    // Drops the scene handler if it is still attached; after an earlier OnDisable, subscribed_ is
    // false and this call removes nothing.
    OnDisable();
    if (languageSubscribed_ && LocalizationManager::instance)
        LocalizationManager::instance->onLanguageChange.Remove(this, &StorySplashScreen::LoadText);
    // Only the splash that holds the shared reference clears it, so destroying an inert copy
    // leaves the active one in place.
    if (instance.get() == this)
        instance = nullptr;
}

void StorySplashScreen::HideButton() {
    if (!closeButton)
        return;
    closeButton->alpha = 0.0f;
    closeButton->gameObject()->SetActive(false);
}

void StorySplashScreen::SetUp(int level, bool withButton) {
    AnayliticManager::ReportScreenVisit(SCREEN_NAME);
    Log::D("<color=#012312>SET UP !!</color>");
    // WaitForTap reads this when the hole has loaded, so SetUp has to run before that load
    // finishes.
    enableButton = withButton;
    // Re-arms Close; left true from the previous hole, it would make Close refuse and the next
    // hole would not start.
    closed_ = false;
    if (AtmosphereSoundController* ambience = AtmosphereSoundController::instance.get()) {
        ambience->SetSound(AthmosSoundType::Loading);
        ambience->StartSound();
    }
    // LoadText takes the level from this field, which also lets a later language change refill the
    // same story.
    currentLevel = level;
    LoadText();
    if (levelNumber)
        levelNumber->text = FormatNumber(level);
}

// pos counts in own heights: with a height of 1080, -1 gives y = -1080 and 0.5 gives y = 540. The
// value is stored even without a rectangle, because Report shows it.
void StorySplashScreen::SetPos(float pos) {
    position_ = pos;
    if (!rectTransform)
        return;
    rectTransform->SetAnchoredPosition({0.0f, rectTransform->rect().height * pos});
}

// An index past the level list has neither story nor title: the story keys
// follow the list, and a key that is not there must not show its own name.
void StorySplashScreen::LoadText() {
    // With 20 levels, indices 0 to 19 pass. Any other index, or a missing localization manager,
    // leaves both strings empty, and the assignments below then wipe the previous level's texts.
    const bool inList = currentLevel >= 0 && currentLevel < static_cast<int>(SceneSwitcher::levels.size());
    LocalizationManager* manager = LocalizationManager::instance.get();
    std::string story;
    std::string title;
    if (inList && manager) {
        story = manager->GetLocalizedValue(STORY_KEY_PREFIX + std::to_string(currentLevel));
        title = manager->GetLocalizedValue(SceneSwitcher::levels[static_cast<size_t>(currentLevel)]);
    }
    if (storyText)
        storyText->text = story;
    if (levelTitle)
        levelTitle->text = title;
}

void StorySplashScreen::OnSceneLoaded(const std::string& sceneName) {
    // An inert copy may be subscribed as well; without this test it would also disable input and
    // start a routine of its own.
    if (instance.get() != this)
        return;
    HideButton();
    if (sceneName == "Menu") {
        if (AtmosphereSoundController* ambience = AtmosphereSoundController::instance.get())
            ambience->StopSound();
        return;
    }
    // The controllers belong to the scene just loaded, so they are looked up again on each load.
    // StartHole later uses whichever of the hole or ending controller was found.
    inputManager = platform::FindObjectOfType<InputManager>();
    sceneController = platform::FindObjectOfType<SceneController>();
    endSceneController = platform::FindObjectOfType<EndSceneController>();
    // Input stays off under the splash until the finished callback in StartHole turns it on again.
    if (inputManager)
        inputManager->DisableInput();
    // Has to be set before the routine starts, since both WaitForTap and Close depend on it.
    levelLoaded = true;
    RateUsRequest::AskForRating();
    // A routine left from an earlier load could otherwise close the splash or ready the button for
    // the wrong scene.
    if (waiting_)
        StopCoroutine(waiting_);
    waiting_ = StartCoroutine(WaitForTap());
}

platform::Routine StorySplashScreen::WaitForTap() {
    if (!enableButton) {
        co_await platform::WaitForSeconds(CLOSE_WITHOUT_BUTTON_DELAY);
        Close();
        co_return;
    }
    while (!levelLoaded)
        co_await platform::WaitForNextFrame{};
    if (!closeButton)
        co_return;
    closeButton->gameObject()->SetActive(true);
    // The button is visible but not interactable during its fade, so waitingForTap stays false and
    // an early tap does not close the splash.
    closeButton->interactable = false;
    co_await FadeInElement(closeButton, 0.0f, 1.0f, fadeTime, nullptr);
    // The button is tested again because it may have been destroyed while the fade was running.
    if (closeButton)
        closeButton->interactable = true;
}

bool StorySplashScreen::waitingForTap() const {
    return levelLoaded && !closed_ && closeButton && closeButton->interactable &&
           closeButton->gameObject()->activeInHierarchy();
}

// A lifted first finger anywhere on the screen closes, once the button is ready.
void StorySplashScreen::Update() {
    // The touch count is checked first because GetTouch(0) needs at least one touch.
    if (!waitingForTap() || platform::Input::touchCount() == 0)
        return;
    if (platform::Input::GetTouch(0).phase == platform::TouchPhase::Ended)
        Close();
}

void StorySplashScreen::Close() {
    if (!levelLoaded || closed_) {
        Log::E("StorySplashScreen: Close with no hole loaded under the splash");
        return;
    }
    // Set before anything else happens, because one tap can reach Close both through Update and
    // through the button's action; the second call then stops at the test above.
    closed_ = true;
    if (closeButton)
        closeButton->interactable = false;
    if (Radio* radio = Radio::instance.get())
        radio->StartRadio();
    SoundManager::PlayClip(SoundType::MenuButton4, false);
    if (AtmosphereSoundController* ambience = AtmosphereSoundController::instance.get()) {
        // Replaces the loading ambience with the one the scene switcher names for the current
        // level, or keeps Loading when there is no switcher.
        const int atmos = SceneSwitcher::instance ? SceneSwitcher::instance->GetCurrentAthmos()
                                                  : static_cast<int>(AthmosSoundType::Loading);
        ambience->SetSound(static_cast<AthmosSoundType>(atmos));
        ambience->StartSound();
    }
    if (closeButton)
        closeButton->alpha = 0.0f;
    StartHole();
}

// The hole's camera comes down from the menu position; the splash rises with
// it while the menu background fades.
void StorySplashScreen::StartHole() {
    SceneController* hole = sceneController.get();
    EndSceneController* ending = endSceneController.get();
    if (!hole && !ending) {
        Log::E("StorySplashScreen: the loaded scene has no hole to start");
        return;
    }
    Ref<StorySplashScreen> self(this);
    // s runs the splash upward and the background out together: at s = 0.25 the splash is a
    // quarter of its height up and the background has opacity 0.75. At s = 1 the splash is one
    // full height up and the background is at 0.
    auto progress = [self](float s) {
        if (self)
            self->SetPos(s);
        if (SplashStage* stage = SplashStage::instance.get())
            stage->OnCameraMenu(1.0f - s);
    };
    auto menuSwitchFinished = [] {
        if (SplashStage* stage = SplashStage::instance.get())
            stage->OnCameraMenuFinis();
    };
    // Input returns only here, after the pan, so the player cannot act while the camera is still
    // moving.
    auto finished = [self] {
        if (SplashStage* stage = SplashStage::instance.get())
            stage->CameraPanFinished();
        if (self && self->inputManager)
            self->inputManager->EnableInput();
    };
    // A hole controller takes precedence; the ending controller is started only when there is no
    // hole, and it receives the same three callbacks.
    if (hole)
        hole->StartLevel(progress, menuSwitchFinished, finished);
    else
        ending->StartLevel(progress, menuSwitchFinished, finished);
}

void StorySplashScreen::Report(nlohmann::json& state) const {
    // Only the shared splash reports, so an inert copy cannot overwrite its "splash" entry.
    if (instance.get() != this)
        return;
    const bool active = gameObject()->activeInHierarchy();
    state["splash"] = {
        {"active", active},
        {"position", position_},
        {"level", currentLevel},
        {"number", levelNumber ? levelNumber->text : std::string()},
        {"title", levelTitle ? levelTitle->text : std::string()},
        {"story", storyText ? storyText->text : std::string()},
        {"levelLoaded", levelLoaded},
        {"buttonAlpha", closeButton ? closeButton->alpha : 0.0f},
        {"interactable", closeButton && closeButton->interactable},
        {"closed", closed_},
    };
}
