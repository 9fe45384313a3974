/*
 * Builds the opening's objects in code, so that tests can run the way from the menu scene to a
 * hole without the shipped prefabs. SetUp first writes the scenes and the language file, then
 * creates the localization and switcher that use them, and last the canvas. BuildCanvas wires star
 * field, story splash, intro panel and menu to each other and keeps pointers to them for the
 * tests. Most objects are switched off while their components are added and filled, then switched
 * on, so a component does not start with empty references.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "ending/IntroAnimation.h"
#include "localization/LocalizationManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progression/GamePrefManager.h"
#include "progression/PreLoadScene.h"
#include "support/SwitcherFixture.h"
#include "support/TempDataDir.h"
#include "ui/MainMenu.h"
#include "ui/SelectMode.h"
#include "ui/SplashStage.h"
#include "ui/StarFade.h"
#include "ui/StarsScript.h"
#include "ui/StorySplashScreen.h"
#include "ui/UiBaseFixture.h"

// The menu's persistent canvas as the menu scene lays it out, built in code
// over a level list of empty hole scenes (Hole00, Hole01, ...) and a menu
// scene, with a language table holding the first two holes' texts.
class OpeningBase : public UiBase {
protected:
    // Far more levels than the language table covers: only the first two have a title and a story,
    // so tests that read texts should stay with those.
    static constexpr int kLevels = 30;

    void SetUp() override {
        UiBase::SetUp();
        // Both values are static, so a request or a skipped intro left by an earlier test would
        // change how this opening runs. TearDown clears them again for the tests that follow.
        PreLoadScene::requestedLevel = -1;
        SelectMode::skipIntro = false;
        data.AddScene("Menu");
        for (const SceneListItem& item : MakeLevelList(kLevels))
            data.AddScene(item.fileName);
        WriteLanguage();
        MakeLocalization();
        MakeSwitcher(MakeLevelList(kLevels));
        BuildCanvas();
    }
    void TearDown() override {
        // The time scale is global as well; a test that speeds up or stops time must not pass that
        // on.
        platform::Time::SetTimeScale(1.0f);
        PreLoadScene::requestedLevel = -1;
        SelectMode::skipIntro = false;
        UiBase::TearDown();
    }

    // One key=value pair per line, with keys counted from zero: StoryLevel0 and Hole00 belong to
    // the first hole, StoryLevel1 and Hole01 to the second.
    void WriteLanguage() const {
        std::filesystem::create_directories(data.path + "/assets/lang");
        std::ofstream(data.path + "/assets/lang/English.txt")
            << "StoryLevel0=The first story.\nStoryLevel1=The second story.\nHole00=First Hole\nHole01=Second Hole\n";
    }
    void MakeLocalization() {
        auto* go = platform::GameObject::Create("Localization");
        // Off until languageList is filled, so the manager already has its language file when it
        // becomes active. WriteLanguage must have run by then.
        go->SetActive(false);
        auto* manager = go->AddComponent<LocalizationManager>();
        manager->languageList = {{"lang/English.txt", platform::SystemLanguage::English}};
        go->SetActive(true);
    }

    platform::CanvasGroup* Group(platform::Component* parent, const std::string& name, float alpha = 1.0f) {
        auto* group = ui.MakeRect(parent, name, {}, {1920, 1080})->gameObject()->AddComponent<platform::CanvasGroup>();
        group->alpha = alpha;
        return group;
    }
    platform::Text* MakeText(platform::Component* parent, const std::string& name) {
        return ui.MakeRect(parent, name, {}, {1000, 100})->gameObject()->AddComponent<platform::Text>();
    }

    void BuildCanvas() {
        // The tests load other scenes over this canvas; without this the load would destroy it and
        // leave the fixture's pointers dangling.
        platform::DontDestroyOnLoad(canvas->gameObject());
        // Star field.
        platform::RectTransform* starsRect = ui.MakeRect(canvas, "Stars", {}, {1920, 1080});
        starsRect->gameObject()->SetActive(false);
        stars = starsRect->gameObject()->AddComponent<StarsScript>();
        platform::RectTransform* area = ui.MakeRect(starsRect, "Area", {}, {1920, 1080});
        platform::UIImage* starImage = ui.MakeImage(area, "Star", {}, {20, 20});
        // The star is a template for the field to work from, so it stays off itself.
        starImage->gameObject()->SetActive(false);
        starTemplate = starImage->gameObject()->AddComponent<StarFade>();
        stars->rect = area;
        stars->star = starTemplate;
        starsRect->gameObject()->SetActive(true);
        // Menu background.
        background = ui.MakeImage(canvas, "MenuBackground", {}, {1920, 1080});
        background->gameObject()->SetActive(false);
        // Story splash.
        platform::RectTransform* splashRect = ui.MakeRect(canvas, "StorySplash", {}, {1920, 1080});
        platform::GameObject* splashObject = splashRect->gameObject();
        // Not switched on again here, unlike the star field, intro panel and menu: the splash
        // stays hidden until the opening needs it.
        splashObject->SetActive(false);
        splash = splashObject->AddComponent<StorySplashScreen>();
        splash->rectTransform = splashRect;
        splash->levelNumber = MakeText(splashRect, "Number");
        splash->levelTitle = MakeText(splashRect, "Title");
        splash->storyText = MakeText(splashRect, "Story");
        splash->closeButton = Group(splashRect, "TapToContinue");
        // Intro panel.
        platform::RectTransform* selectRect = ui.MakeRect(canvas, "SelectMode", {}, {1920, 1080});
        selectRect->gameObject()->SetActive(false);
        selectMode = selectRect->gameObject()->AddComponent<SelectMode>();
        // The group sits on the panel's own object, so its alpha fades everything inside, logo and
        // disclaimer included. It starts at 0, which keeps the panel invisible even while active.
        selectMode->fadeContent = selectRect->gameObject()->AddComponent<platform::CanvasGroup>();
        selectMode->fadeContent->alpha = 0.0f;
        platform::RectTransform* introRect = ui.MakeRect(selectRect, "Intro", {}, {1920, 1080});
        // The film's object stays off when the panel around it is switched on below.
        introRect->gameObject()->SetActive(false);
        intro = introRect->gameObject()->AddComponent<IntroAnimation>();
        selectMode->introAnim = intro;
        selectMode->QuillonLogo = Group(selectRect, "Logo");
        selectMode->disclamerBckg = Group(selectRect, "DisclaimerBackdrop");
        selectMode->disclamer = Group(selectRect, "Disclaimer", 0.0f);
        // Hidden twice, by alpha 0 and by being inactive, so showing it takes both.
        selectMode->disclamer->gameObject()->SetActive(false);
        selectRect->gameObject()->SetActive(true);
        // The menu itself.
        platform::GameObject* menuObject = platform::GameObject::Create("Menu");
        // False keeps the local transform as it is instead of preserving the world position.
        menuObject->transform()->SetParent(canvas->transform(), false);
        menuObject->SetActive(false);
        stage = menuObject->AddComponent<SplashStage>();
        stage->menuBackground = background;
        stage->menuColors = {platform::Color::white()};
        stage->storySplashScreen = splash;
        menu = menuObject->AddComponent<MainMenu>();
        menu->background = stars;
        menu->selectMode = selectMode;
        menu->allPanels = {selectMode};
        // The menu is switched on last, because it and the stage refer to the stars, background,
        // splash and intro panel built above.
        menuObject->SetActive(true);
    }

    // Loads the menu scene now (the opening starts from its load notification).
    void LoadMenu() { ASSERT_TRUE(platform::SceneManager::LoadSceneNow("Menu")); }
    std::string ActiveScene() const { return platform::SceneManager::GetActiveSceneName(); }

    TempDataDir data;
    // Plain pointers that BuildCanvas fills in; the objects belong to the canvas and not to the
    // fixture, so they are valid only while it exists.
    StarsScript* stars = nullptr;
    StarFade* starTemplate = nullptr;
    platform::UIImage* background = nullptr;
    StorySplashScreen* splash = nullptr;
    SelectMode* selectMode = nullptr;
    IntroAnimation* intro = nullptr;
    SplashStage* stage = nullptr;
    MainMenu* menu = nullptr;
};
