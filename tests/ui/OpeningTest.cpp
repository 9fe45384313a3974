/*
 * Steps the game's opening one frame at a time and notes the frame at which a stage is first seen,
 * so seconds become frame counts at 60 frames per second. Preferences and the time scale are set
 * first, then LoadMenu starts the opening and ui.Frame() drives it until the hole's scene is
 * active. The menu, title panel, splash, film and stars come from the fixture. The remaining tests
 * check parts directly: the choice of hole, the fade of panels made on the spot and the scattered
 * stars.
 */
#include <cmath>
#include <string>
#include <vector>

#include "ui/OpeningFixture.h"

using namespace platform;

namespace {

class OpeningTest : public OpeningBase {
protected:
    // Frames until the active scene is `scene` (or `seconds` of frames have
    // passed); the frame it became active, or -1.
    int FramesUntilScene(const std::string& scene, float seconds) {
        // Counting starts at 1 because the scene is looked at after the frame has run; a scene
        // that was active beforehand is reported as 1, not 0. The limit is cut to whole frames:
        // 3.0 s gives 180.
        for (int frame = 1; frame <= static_cast<int>(seconds * 60.0f); ++frame) {
            ui.Frame();
            if (ActiveScene() == scene)
                return frame;
        }
        return -1;
    }
    // The CanvasGroup has to be in place before the panel is shown or hidden. Both calls work at
    // once, so no fade is running when the test takes over.
    FadePanel* MakePanel(const std::string& name, bool visible) {
        RectTransform* area = ui.MakeRect(canvas, name, {}, {100, 100});
        auto* panel = area->gameObject()->AddComponent<FadePanel>();
        panel->fadeContent = area->gameObject()->AddComponent<CanvasGroup>();
        if (visible)
            panel->FadeInContentInstant();
        else
            panel->FadeOutContentInstat();
        return panel;
    }
};

TEST_F(OpeningTest, TheHoleOpenedIsTheOneAskedForElseTheLastPlayedInsideTheList) {
    // An asked value of -1 means no request, so the stored hole counts: 99 of 30 becomes 29 and -3
    // becomes 0. A request past the end is cut to the last hole too: 40 gives 29, not the stored
    // 2. An empty list gives -1.
    const struct {
        int asked, stored, count, opened;
    } cases[] = {{-1, 99, 30, 29}, {-1, 4, 30, 4}, {-1, -3, 30, 0}, {7, 2, 30, 7}, {40, 2, 30, 29}, {-1, 0, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(MainMenu::LevelToOpen(c.asked, c.stored, c.count), c.opened)
            << c.asked << " " << c.stored << " " << c.count;
}

TEST_F(OpeningTest, AReturningPlayerSeesTheTitlePanelThenTheSplashAndTheLastHoleLoads) {
    GamePrefManager::SetShouldPlayIntro(false);
    GamePrefManager::SetLastPlayedLevel(99);
    LoadMenu();
    int panelShown = -1, panelGone = -1, splashInPlace = -1, loaded = -1;
    // The panel and splash stages are looked for in order. Without that, an opacity of 0 before
    // the fade-in would already count as the panel being gone.
    for (int frame = 1; frame <= 180 && loaded < 0; ++frame) {
        ui.Frame();
        const float alpha = selectMode->fadeContent->alpha;
        if (panelShown < 0 && alpha >= 1.0f)
            panelShown = frame;
        if (panelShown > 0 && panelGone < 0 && alpha <= 0.0f)
            panelGone = frame;
        if (panelGone > 0 && splashInPlace < 0 && splash->gameObject()->activeInHierarchy() &&
            std::fabs(splash->rectTransform->anchoredPosition().y) < 1e-3f)
            splashInPlace = frame;
        if (ActiveScene() == "Hole29")
            loaded = frame;
    }
    // 0.5 s in, 0.5 s out, 0.8 s of slide: the hole is asked for at 1.8 s.
    EXPECT_NEAR(panelShown, 30, 2);
    EXPECT_NEAR(panelGone, 60, 2);
    EXPECT_NEAR(splashInPlace, 108, 3);
    // The hole loads as the splash comes to rest, both at 1.8 * 60 = 108.
    EXPECT_NEAR(loaded, 108, 3);
    EXPECT_EQ(splash->levelNumber->text, "30");
    EXPECT_EQ(SceneSwitcher::instance->GetCurrentLevel(), 29);
    EXPECT_FALSE(selectMode->gameObject()->activeSelf()) << "the intro panel is put away";
    EXPECT_FALSE(intro->playing()) << "no film for a returning player";
}

TEST_F(OpeningTest, OnTheFirstLaunchTheDisclaimerHoldsInRealTimeAndTheHoleWaitsForTheFilm) {
    // Half speed tells the two clocks apart: a game second lasts 120 frames here, a real one 60.
    Time::SetTimeScale(0.5f);
    LoadMenu();
    ASSERT_TRUE(intro->playing());
    std::vector<std::pair<std::string, int>> steps;
    int filmEnded = -1, loaded = -1;
    for (int frame = 1; frame <= 40 * 60 && loaded < 0; ++frame) {
        ui.Frame();
        if (steps.empty() || steps.back().first != selectMode->step())
            steps.emplace_back(selectMode->step(), frame);
        if (filmEnded < 0 && intro->finished())
            filmEnded = frame;
        if (ActiveScene() == "Hole00")
            loaded = frame;
    }
    auto stepFrame = [&](const std::string& name) {
        for (auto& s : steps)
            if (s.first == name)
                return s.second;
        return -1;
    };
    // Game seconds take twice as long at half speed; the hold does not.
    EXPECT_NEAR(stepFrame("disclaimerHold"), 4 * 60, 3);
    // 3 s of real time are 180 frames; a hold in game time would take 360.
    EXPECT_NEAR(stepFrame("disclaimerOut") - stepFrame("disclaimerHold"), 3 * 60, 2);
    EXPECT_NEAR(stepFrame("intro") - stepFrame("disclaimerOut"), 4 * 60, 3);
    ASSERT_GT(filmEnded, 0);
    // The film already runs during the disclaimer: its 1200 frames count from the load, while the
    // "intro" step comes near 240 + 180 + 240 = 660.
    EXPECT_NEAR(filmEnded, 20 * 60, 3) << "the film's end event at 10 s of game time";
    ASSERT_GT(loaded, 0);
    // Then 0.5 s of fade-out and 0.8 s of slide, at half speed.
    EXPECT_NEAR(loaded - filmEnded, 156, 4);
}

TEST_F(OpeningTest, OnlyTheFirstOtherShownPanelFadesOut) {
    const struct {
        const char* name;
        bool visible[3];
        int keep;      // index of the panel to keep, -1: none
        int fadedOut;  // index of the panel faded out, -1: none
    } cases[] = {
        {"two shown, none kept: the first goes", {true, true, false}, -1, 0},
        {"the kept one is passed over", {true, true, false}, 0, 1},
        {"a hidden one is passed over", {false, true, true}, -1, 1},
        {"only the kept one shown", {false, true, false}, 1, -1},
        {"nothing shown", {false, false, false}, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FadePanel*> panels;
        // Drops the menu's own panels, so the three made here are the whole choice.
        menu->allPanels.clear();
        for (int i = 0; i < 3; ++i) {
            panels.push_back(MakePanel("Panel" + std::to_string(i), c.visible[i]));
            menu->allPanels.emplace_back(panels.back());
        }
        int calls = 0;
        // The callback holds calls by reference, so the fade has to end inside this pass; the 0.8
        // s run below sees to that. After it the count is 1 either way, from the fade's end or
        // from the immediate call.
        menu->_fadeOutAllBut(c.keep >= 0 ? panels[static_cast<size_t>(c.keep)] : nullptr, [&] { ++calls; });
        EXPECT_EQ(calls, c.fadedOut < 0 ? 1 : 0) << "with nothing to fade the callback runs at once";
        Run(0.8f);
        EXPECT_EQ(calls, 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panels[static_cast<size_t>(i)]->isVisible(), c.visible[i] && i != c.fadedOut) << i;
        for (FadePanel* p : panels)
            Destroy(p->gameObject());
        ui.Frame();
    }
}

TEST_F(OpeningTest, ASecondMenuLoadRunsTheWholeOpeningAgain) {
    GamePrefManager::SetShouldPlayIntro(false);
    GamePrefManager::SetLastPlayedLevel(1);
    LoadMenu();
    ASSERT_GT(FramesUntilScene("Hole01", 3.0f), 0);
    ASSERT_FALSE(selectMode->gameObject()->activeSelf());
    LoadMenu();
    float highest = 0.0f;
    int loaded = -1;
    for (int frame = 1; frame <= 180 && loaded < 0; ++frame) {
        ui.Frame();
        highest = std::max(highest, selectMode->fadeContent->alpha);
        // Frame 15 is halfway through the 30 frames of fade-in.
        if (frame == 15)
            EXPECT_GT(selectMode->fadeContent->alpha, 0.3f) << "the title panel fades in again";
        if (ActiveScene() == "Hole01")
            loaded = frame;
    }
    EXPECT_FLOAT_EQ(highest, 1.0f);
    EXPECT_NEAR(loaded, 108, 3);
}

TEST_F(OpeningTest, StarsAreScatteredOverTheScreenForTheIntro) {
    ui.Frame();
    std::vector<StarFade*> scattered;
    // Inactive children and those without a StarFade are left out of the count.
    for (Transform* child : stars->rect->transform()->children())
        if (auto* s = child->gameObject()->GetComponent<StarFade>(); s && child->gameObject()->activeSelf())
            scattered.push_back(s);
    ASSERT_EQ(scattered.size(), static_cast<size_t>(StarsScript::STAR_COUNT));
    for (StarFade* s : scattered) {
        const Vector2 at = s->GetComponent<RectTransform>()->anchoredPosition();
        const float scale = s->transform()->localScale().x;
        EXPECT_GE(at.x, 10.0f);
        EXPECT_LT(at.x, 1920.0f);
        EXPECT_GE(at.y, 10.0f);
        EXPECT_LT(at.y, 1080.0f);
        EXPECT_EQ(at.x, std::floor(at.x)) << "whole pixels at a scale factor of 1";
        EXPECT_GE(scale, 0.2f);
        EXPECT_LE(scale, 1.0f);
    }
    EXPECT_TRUE(stars->isVisible());
}

}  // namespace
