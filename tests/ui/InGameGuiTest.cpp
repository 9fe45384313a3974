/*
 * Checks the in-game interface by calling it directly and running time forward, then reading its
 * state back. One fixture puts the shipped prefab on a headless canvas and covers the menu, its
 * two level lists, the hole buttons, the restart, the background and Escape. The other runs a
 * whole engine with an offscreen window, because a screenshot needs rendered pixels. Many tests
 * stop part way through an animation and again past its end, so the seconds given to Run depend on
 * the interface's own durations and must change with them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "hole/SceneController.h"
#include "input/ShootIndicatorNew.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayer.h"
#include "platform/ui/UIImage.h"
#include "progression/SceneSwitcher.h"
#include "support/RenderFixture.h"
#include "support/TempDataDir.h"
#include "ui/InGameGui.h"
#include "ui/IngameButtons.h"
#include "ui/OpenCloseMenuButton.h"
#include "ui/UiBaseFixture.h"
#include "ui/lists/SelectLevelScroll.h"

using namespace platform;

namespace {

// The tolerance of 0.003 is smaller than one step of an 8-bit channel (1/255, about 0.0039), so
// neighbouring hex colours still count as different. Alpha is left out; the tests check opacity
// separately.
bool SameColor(Color a, Color b) {
    auto near = [](float x, float y) { return std::abs(x - y) < 0.003f; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

// The parse result is dereferenced without a check, so the argument must be a well-formed colour
// literal.
Color Hex(const char* hex) {
    return *Color::FromHex(hex);
}

}  // namespace

// The shipped interface prefab on a headless canvas, with a level list of three
// holes and no camera (the menu's climbs then end at once).
class InGameGuiTest : public UiBase {
protected:
    void SetUp() override {
        UiBase::SetUp();
        Application::SetAssetsDir(CF_SOURCE_ASSETS);
        // The level list and current index are static and outlive a test, so they are kept here
        // before being overwritten and put back in TearDown.
        savedLevels_ = SceneSwitcher::levels;
        savedCurrent_ = SceneSwitcher::currentLevelIndex;
        // The list is in place before the prefab is created, so its components find three holes
        // from their first call on.
        SceneSwitcher::levels = {"Hole01", "Hole02", "Hole03"};
        SceneSwitcher::currentLevelIndex = 0;
        GameObject* root = SceneManager::InstantiatePrefab("InGameInterface");
        ASSERT_NE(root, nullptr);
        gui = root->GetComponent<InGameGui>();
        ASSERT_NE(gui, nullptr);
        ui.Frame();
    }
    void TearDown() override {
        SceneSwitcher::levels = savedLevels_;
        SceneSwitcher::currentLevelIndex = savedCurrent_;
        UiBase::TearDown();
    }

    OpenCloseMenuButton* open() const { return gui->ingameButtons->openButton.get(); }
    // Runs the hole's start as the splash does: the open button after the pan.
    void ShowOpenButton() {
        // The end of the pan is reported by hand, as no camera moves here; the 0.7 s then let the
        // button finish appearing.
        gui->CameraPanFinished();
        Run(0.7f);
    }

    InGameGui* gui = nullptr;
    TempDataDir data;

private:
    std::vector<std::string> savedLevels_;
    int savedCurrent_ = 0;
};

// Each case starts from the same dark colour at opacity 0.4, announces a scene, and samples the
// blend at 0.4 s and again at 0.9 s, on either side of its 0.8 s length.
TEST_F(InGameGuiTest, TheBackgroundBlendsToTheColourOfTheSceneAndKeepsItsOpacity) {
    struct Case {
        const char* scene;
        int holeColor;  // -1: no hole state machine in the scene
        const char* expected;
    };
    const Case cases[] = {
        {"Menu", 3, "#E9D8C4"},    // the menu scene takes entry 0 whatever lies in it
        {"Hole02", -1, "#E9D8C4"},  // a scene without a hole takes entry 0 too
        {"Hole02", 3, "#8FB3C2"},   // bluish
        {"Hole03", 2, "#2B2E3A"},   // dark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.holeColor));
        // The start colour has to be set again for each case: the first two expect the same
        // result, so without this the second would begin at its target and fail the halfway check.
        gui->menuBackground->color = Hex("#102030").WithAlpha(1.0f);
        gui->OnCameraMenu(0.4f);
        GameObject* hole = nullptr;
        // The hole must exist before the scene is announced, since the expected colour depends on
        // its menuColor.
        if (c.holeColor >= 0) {
            hole = GameObject::Create("Hole");
            hole->AddComponent<SceneController>()->menuColor = c.holeColor;
        }
        gui->OnSceneLoaded(c.scene);
        Run(0.4f);
        Color halfway = gui->backgroundColor();
        EXPECT_FALSE(SameColor(halfway, Hex(c.expected))) << "the blend takes 0.8 s";
        Run(0.5f);
        EXPECT_TRUE(SameColor(gui->backgroundColor(), Hex(c.expected)));
        EXPECT_FLOAT_EQ(gui->backgroundAlpha(), 0.4f) << "the blend changes the colour only";
        // Removed at once so that the next case does not find it: the second case needs a scene
        // with no hole, right after one that had a hole.
        if (hole)
            DestroyImmediate(hole);
    }
}

// Values inside the range pass through unchanged (0.25), while those outside stop at the nearer
// end: -0.3 gives 0 and 1.7 gives 1.
TEST_F(InGameGuiTest, TheBackgroundOpacityFollowsTheCameraWithinZeroToOne) {
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-0.3f, 0.0f}, {1.7f, 1.0f}};
    for (auto [given, shown] : cases) {
        gui->OnCameraMenu(given);
        EXPECT_FLOAT_EQ(gui->backgroundAlpha(), shown) << given;
    }
}

TEST_F(InGameGuiTest, ASecondShowMenuIsIgnored) {
    gui->ShowMenu();
    ASSERT_TRUE(gui->menuIsOpen);
    ASSERT_TRUE(gui->pagesShown());
    gui->SwitchScrolls(-1);  // pages to grid
    ASSERT_TRUE(gui->switchingScrolls);
    // Stops inside the zoom out, which lasts 1.3 s, so the second ShowMenu arrives while it is
    // running. The later 1.5 s bring the total to 1.7 s, past its end.
    Run(0.2f);
    gui->ShowMenu();
    EXPECT_TRUE(gui->switchingScrolls) << "a second ShowMenu cleared the running zoom";
    Run(1.5f);
    EXPECT_TRUE(gui->gridShown());
    EXPECT_FALSE(gui->pagesShown());
}

// The timing tells an ignored request from a restarted zoom. The checks come at 0.4 + 1.0 = 1.4 s,
// just after the first zoom ends at 1.3 s; a zoom begun again at 0.4 s would run until 1.7 s and
// still be switching.
TEST_F(InGameGuiTest, SwitchScrollsDuringAZoomIsIgnored) {
    gui->ShowMenu();
    gui->SwitchScrolls(-1);
    Run(0.4f);
    gui->SwitchScrolls(-1);  // would start the zoom out again, or turn back
    // The zoom out takes 0.5 s + 0.8 s from the first request.
    Run(1.0f);
    EXPECT_FALSE(gui->switchingScrolls);
    EXPECT_TRUE(gui->gridShown());
    // The zoom works on the list's scale, so it has to be back at exactly 1 when the switch is
    // over.
    EXPECT_FLOAT_EQ(gui->selectLevelScroll->transform()->localScale().x, 1.0f);
}

// Closes the menu at three moments of a list switch: during the zoom out, while the zoom in still
// waits for the list to snap, and during the zoom in itself. The same interface serves all three
// rounds, so whatever one close leaves behind would carry over into the next.
TEST_F(InGameGuiTest, ClosingTheMenuDuringAZoomLeavesNoListOverTheHole) {
    enum class When { ZoomOutRunning, ZoomInWaitingForSnap, ZoomInRunning };
    for (When when : {When::ZoomOutRunning, When::ZoomInWaitingForSnap, When::ZoomInRunning}) {
        SCOPED_TRACE(static_cast<int>(when));
        gui->ShowMenu();
        gui->SwitchScrolls(-1);
        if (when == When::ZoomOutRunning) {
            Run(0.3f);
        } else {
            Run(1.5f);
            ASSERT_TRUE(gui->gridShown());
            // The argument is a zero-based hole index, so 2 is the third hole, while -1 asks for
            // the grid.
            gui->SwitchScrolls(2);  // a tap on the third hole: snap, then zoom in
            Run(when == When::ZoomInWaitingForSnap ? 0.05f : 1.0f);
        }
        gui->CloseMenu();
        EXPECT_FALSE(gui->menuIsOpen);
        // The flag must fall with the close, because SwitchScrolls ignores requests while it is
        // set and the next opening could not change lists.
        EXPECT_FALSE(gui->switchingScrolls);
        Run(3.0f);  // past the end of any zoom
        EXPECT_FALSE(gui->gridShown());
        EXPECT_FALSE(gui->pagesShown());
        EXPECT_FALSE(gui->menuBackground->gameObject()->activeSelf());
    }
}

// The cases alternate between hidden and shown, so the indicator has to switch both ways and not
// merely keep its first state. Zero counts as hidden, as does a negative fill.
TEST_F(InGameGuiTest, TheIndicatorShowsOnlyForAPositiveFill) {
    const std::pair<float, bool> cases[] = {{0.0f, false}, {0.5f, true}, {-0.2f, false}, {1.0f, true}};
    for (auto [fill, shown] : cases) {
        gui->SetShootIndicator({400, 300}, fill, 30.0f);
        EXPECT_EQ(gui->shootIndicator->gameObject()->activeSelf(), shown) << fill;
    }
}

TEST_F(InGameGuiTest, TheOpenButtonComesAfterThePanAndOpensTheHoleButtons) {
    EXPECT_FALSE(open()->gameObject()->activeInHierarchy());
    ShowOpenButton();
    EXPECT_TRUE(open()->isOpen);
    gui->ShowIngameMenuButtons();
    Run(0.8f);
    for (const auto& b : gui->ingameButtons->buttons)
        EXPECT_TRUE(b->gameObject()->activeInHierarchy()) << b->gameObject()->name;
    EXPECT_TRUE(gui->ingameButtons->closeButton->isOpen);
}

// Each case puts the interface in one state, lets it settle for 0.7 s, asks whether a restart is
// allowed, and then undoes the state. Having the hole buttons out still allows it; a dimmed open
// button, an open menu or a restart already running does not.
TEST_F(InGameGuiTest, TheRestartKeyWorksOnlyWhereTheRestartButtonCouldBePressed) {
    ShowOpenButton();
    struct Case {
        const char* what;
        std::function<void()> put;
        bool canRestart;
    };
    const Case cases[] = {
        {"hole in play", [] {}, true},
        // The input machine dims the open button while the player aims and while the ball flies.
        {"aiming or in flight", [this] { gui->SetOpenMenuButtonActive(false); }, false},
        {"hole buttons out", [this] { gui->ShowIngameMenuButtons(); }, true},
        {"menu open", [this] { gui->ShowMenu(); }, false},
        {"restart under way", [this] { gui->Resetlevel(); }, false},
    };
    for (const Case& c : cases) {
        c.put();
        Run(0.7f);
        EXPECT_EQ(gui->CanRestartNow(), c.canRestart) << c.what;
        // Back to a hole in play.
        if (gui->menuIsOpen)
            gui->CloseMenu();
        // Long enough for a restart to finish, which RestartBlacksOutAndComesBack sees done 1.4 s
        // after its start; otherwise it would leak into a later case.
        Run(1.5f);
        gui->SetOpenMenuButtonActive(true);
        gui->HideIngameMenuButtons();
        Run(0.7f);
    }
}

// Follows one restart in time: at 0.3 s the screen is partly dark and the strikes are untouched,
// at 0.7 s they are reset, and at 1.4 s the black image is off and the button works again.
TEST_F(InGameGuiTest, RestartBlacksOutAndComesBack) {
    GameObject* hole = GameObject::Create("Hole");
    auto* referee = hole->AddComponent<SceneController>();
    // A count other than zero, so that the reset can be seen.
    referee->numberOfStrikes = 3;
    gui->Resetlevel();
    EXPECT_FALSE(gui->resetLevelbutton->interactable);
    Run(0.3f);
    float darkening = gui->blacoutImage->alpha;
    EXPECT_GT(darkening, 0.2f);
    EXPECT_LT(darkening, 0.8f);
    EXPECT_EQ(referee->numberOfStrikes, 3) << "the hole restarts under full black";
    Run(0.4f);
    EXPECT_EQ(referee->numberOfStrikes, 0);
    Run(0.7f);
    EXPECT_FALSE(gui->blacoutImage->gameObject()->activeSelf());
    EXPECT_TRUE(gui->resetLevelbutton->interactable);
}

// With no levels there is no entry for the loaded scene to match, and the current index of 0
// points at nothing; loading must still go through and the open button still come.
TEST_F(InGameGuiTest, AnEmptyLevelListStillLoadsScenes) {
    SceneSwitcher::levels.clear();
    gui->OnSceneLoaded("Hole01");
    Run(1.0f);
    EXPECT_FALSE(gui->menuIsOpen);
    ShowOpenButton();
    EXPECT_TRUE(open()->isOpen) << "without a guide the open button follows the pan";
}

// The screenshot through a real offscreen window: the interface is left out
// of the picture and the file of the same name is replaced.
class InGameGuiScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        rendertest::UseHeadlessVideo();
        Time::Reset();
        Application::SetAssetsDir(CF_SOURCE_ASSETS);
        // Points the cache into the temporary folder, so files written there stay out of the real
        // one.
        Application::SetCacheDir((std::filesystem::path(data.path) / "cache").string());
        WindowOptions options;
        options.width = 320;
        options.height = 180;
        options.headless = true;
        std::string error;
        auto window = Window::Open(options, &error);
        ASSERT_TRUE(window) << error;
        engine.AddSystem<InputSystem>();
        // The render system takes over the window; the fixture keeps only a plain pointer to the
        // system, which the engine holds.
        render = engine.AddSystem<RenderSystem>(std::move(window));
        engine.AddSystem<EventSystem>();
        render->AddLayer(&layer);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        // This green is what the middle of the picture must show once the interface is left out.
        cam->AddComponent<Camera>()->backgroundColor = Color::FromBytes(20, 120, 40);
        gui = SceneManager::InstantiatePrefab("InGameInterface")->GetComponent<InGameGui>();
        engine.Frame(1.0f / 60.0f);
    }
    // Members are destroyed in reverse order, so the layer goes before the engine. It has to be
    // taken off the render system first, or that would be left with a pointer to a dead layer.
    void TearDown() override { render->RemoveLayer(&layer); }

    TempDataDir data;
    Engine engine;
    CanvasLayer layer;
    RenderSystem* render = nullptr;
    InGameGui* gui = nullptr;
};

TEST_F(InGameGuiScreenshotTest, AScreenshotReplacesTheFileAndShowsNoInterface) {
    const std::string path = InGameGui::ScreenshotPath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Plain text cannot be decoded as an image, so the load below succeeds only if the file was
    // really replaced.
    std::ofstream(path) << "an older picture";
    // A full-screen interface colour that must not reach the picture.
    gui->menuBackground->gameObject()->SetActive(true);
    gui->menuBackground->color = Color::FromBytes(230, 20, 20);
    gui->OnCameraMenu(1.0f);
    gui->TakeScreenshot();
    EXPECT_FALSE(gui->cameraButton->interactable);
    // 80 frames of 1/60 s make about 1.33 s, in which the picture must be written and the button
    // released.
    for (int i = 0; i < 80; ++i)
        engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(gui->cameraButton->interactable);
    int w = 0, h = 0, n = 0;
    // The last argument asks for three channels whatever the file holds, which is why the offset
    // below multiplies by 3 and not by n.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr) << "the file is not a picture";
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    // Rows are stored one after another: for 320 by 180 the middle is pixel 90 * 320 + 160 =
    // 28960, at byte 86880.
    const unsigned char* centre = pixels + (static_cast<size_t>(h / 2) * w + w / 2) * 3;
    EXPECT_NEAR(centre[0], 20, 3);
    EXPECT_NEAR(centre[1], 120, 3);
    EXPECT_NEAR(centre[2], 40, 3);
    stbi_image_free(pixels);
    // The interface is back after the picture.
    EXPECT_TRUE(gui->canvas->enabled());
    EXPECT_FALSE(render->uiHidden());
}

// Escape closes one thing per press, innermost first: a panel over the menu, then the menu. With
// the menu closed it folds the hole's buttons back into the open button.
TEST_F(InGameGuiTest, EscapeClosesTheInnermostOpenThing) {
    ShowOpenButton();
    bool panelOpen = false;
    // The interface knows panels over the menu only through these two callbacks, one to ask and
    // one to close, so a local flag can take the place of a real panel.
    gui->panelOverMenuOpen = [&] { return panelOpen; };
    gui->closePanelOverMenu = [&] { panelOpen = false; };

    gui->ShowIngameMenuButtons();
    Run(0.7f);
    gui->OnEscape();
    Run(0.7f);
    EXPECT_FALSE(gui->ingameButtons->closeButton->gameObject()->activeInHierarchy()) << "the hole's buttons close";
    EXPECT_TRUE(open()->isOpen);

    gui->ShowMenu();
    Run(0.7f);
    panelOpen = true;
    gui->OnEscape();
    EXPECT_FALSE(panelOpen);
    EXPECT_TRUE(gui->menuIsOpen) << "the panel over the menu goes first";
    gui->OnEscape();
    EXPECT_FALSE(gui->menuIsOpen);
}
