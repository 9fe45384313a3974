/*
 * Checks the two level lists, the button grid and the full-screen pages, which read the same
 * scores. Levels() fills the static level list and the stored scores, and has to run before a list
 * is set up, because buttons and pages are built from them at that point. The grid shows a button
 * for each level and locks those past the frontier, while the pages normally reach just to the
 * frontier. Picks come back through callbacks into gridPicks and played. The static SceneSwitcher
 * state is saved and put back around each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "localization/LocalizationManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SystemLanguage.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"
#include "support/TempDataDir.h"
#include "ui/UiBaseFixture.h"
#include "ui/lists/FullScreenLevelScroll.h"
#include "ui/lists/FullScreenLevelScrollElement.h"
#include "ui/lists/HorziontalScrollIndicator.h"
#include "ui/lists/SelectLevelButton.h"
#include "ui/lists/SelectLevelScroll.h"

using namespace platform;

namespace {

// Names are one-based and padded to two digits, while lists and scores count from zero: index 1 is
// "Hole02".
std::vector<std::string> Holes(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back((i < 10 ? "Hole0" : "Hole") + std::to_string(i));
    return names;
}

}  // namespace

// Both lists over the real prefabs, with a fresh preference store and a level
// list of the test's own.
class LevelSelectTest : public UiBase {
protected:
    // The base comes first, since it makes the canvas. The static level list and index are saved
    // before a test overwrites them.
    void SetUp() override {
        UiBase::SetUp();
        Application::SetAssetsDir(CF_SOURCE_ASSETS);
        savedLevels_ = SceneSwitcher::levels;
        savedCurrent_ = SceneSwitcher::currentLevelIndex;
        // Beyond the end of the lists used here, so no button counts as current unless a case sets
        // the index.
        SceneSwitcher::currentLevelIndex = 99;
    }
    // The statics outlive the test, so they are restored before the base resets the scale factor.
    void TearDown() override {
        SceneSwitcher::levels = savedLevels_;
        SceneSwitcher::currentLevelIndex = savedCurrent_;
        UiBase::TearDown();
    }

    // `scores` maps a zero-based index, which must be below `count`, to a score. The names are set
    // first because scores are stored by name. Scores already stored are not removed.
    void Levels(int count, const std::map<int, int>& scores) {
        SceneSwitcher::levels = Holes(count);
        for (auto [index, score] : scores)
            GamePrefManager::SetSceneScore(SceneSwitcher::levels[static_cast<size_t>(index)], score);
    }

    // The fields are wired before SetUp, which builds the buttons; the returned grid is ready to
    // check.
    SelectLevelScroll* MakeGrid() {
        RectTransform* window = ui.MakeRect(canvas, "Grid", {}, {400, 200});
        RectTransform* content = ui.MakeRect(window, "Content", {}, {0, 0});
        auto* list = window->gameObject()->AddComponent<SelectLevelScroll>();
        list->rectTransform = window;
        list->content = content;
        list->canvasGroup = window->gameObject()->AddComponent<CanvasGroup>();
        list->SetUp([this](int level) { gridPicks.push_back(level); });
        return list;
    }

    // Leaves SetUp to the test, since the start page differs and one test uses the list without
    // it. The menu rect is the one outside control given to the list, which is why the tests
    // expect a single entry in buttonRects.
    FullScreenLevelScroll* MakePages() {
        RectTransform* window = ui.MakeRect(canvas, "Pages", {}, {400, 200});
        RectTransform* content = ui.MakeRect(window, "Content", {}, {0, 0});
        auto* list = window->gameObject()->AddComponent<FullScreenLevelScroll>();
        list->rectTransform = window;
        list->content = content;
        noSwipe = ui.MakeRect(canvas, "Menu", {-900, 500}, {100, 60});
        list->buttonLisctForScrolls.emplace_back(noSwipe);
        list->dots = GameObject::Create("Dots")->AddComponent<HorziontalScrollIndicator>();
        return list;
    }

    // Starts in English with German available. The language test makes this before its lists, so
    // their first texts are already English.
    LocalizationManager* MakeLanguages() {
        auto* manager = GameObject::Create("Languages")->AddComponent<LocalizationManager>();
        manager->languageList = {{"lang/English.txt", SystemLanguage::English},
                                 {"lang/German.txt", SystemLanguage::German}};
        manager->ChangeLanguage(SystemLanguage::English);
        return manager;
    }

    // The callback holds a pointer to the fixture and must not be called after the test ends.
    FullScreenLevelScroll::LevelCallback Play() {
        return [this](int level) { played.push_back(level); };
    }

    TempDataDir data_;
    std::vector<std::string> savedLevels_;
    int savedCurrent_ = 0;
    // Picks in order with repeats kept, so a click passed on twice would show.
    std::vector<int> gridPicks;
    std::vector<int> played;
    RectTransform* noSwipe = nullptr;
};

// ---- the unlock rule as the grid shows it ----

struct GridCase {
    const char* name;
    int levels;
    // Score by zero-based index; an index left out has no score.
    std::map<int, int> scores;
    int current;
    int frontier;
    // Expected LookName() per button, where "+last" marks the end of the row.
    std::vector<std::string> looks;
    // Per button: the line to the next one in the unlocked (U) or locked (L) tint.
    std::string lines;
};

// Buttons before the frontier are active and those after it locked, even with a score of their
// own. In the gap case indices 0 to 3 and 7 are scored, so the frontier is 4 and button 7 stays
// locked. The current look replaces active or frontier.
TEST_F(LevelSelectTest, TheGridGreysAndLinksButtonsByTheUnlockRule) {
    const std::vector<GridCase> cases = {
        {"no score", 4, {}, 99, 0, {"frontier", "locked", "locked", "locked+last"}, "LLLL"},
        {"all scored", 4, {{0, 3}, {1, 2}, {2, 5}, {3, 1}}, 99, 3, {"active", "active", "active", "frontier+last"},
         "UUUL"},
        {"a gap stays locked",
         9,
         {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {7, 4}},
         99,
         4,
         {"active", "active", "active", "active", "frontier", "locked", "locked", "locked", "locked+last"},
         "UUUULLLLL"},
        {"a negative score counts as unplayed", 3, {{0, -2}, {1, 4}}, 99, 0, {"frontier", "locked", "locked+last"},
         "LLL"},
        {"one level is frontier and last", 1, {}, 99, 0, {"frontier+last"}, "L"},
        {"one finished level", 1, {{0, 2}}, 0, 0, {"current+last"}, "U"},
        {"current finished level", 5, {{0, 2}, {1, 2}}, 1, 2, {"active", "current", "frontier", "locked", "locked+last"},
         "UULLL"},
        {"current frontier", 5, {{0, 2}, {1, 2}}, 2, 2, {"active", "active", "current", "locked", "locked+last"},
         "UULLL"},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same hole names, so scores of the case before would leak into this
        // one.
        PlayerPrefs::DeleteAll();
        Levels(c.levels, c.scores);
        // Set before the grid is built, as the buttons take their look from it.
        SceneSwitcher::currentLevelIndex = c.current;
        SelectLevelScroll* grid = MakeGrid();
        ASSERT_EQ(grid->buttonList.size(), static_cast<size_t>(c.levels));
        EXPECT_EQ(grid->frontier(), c.frontier);
        for (size_t i = 0; i < grid->buttonList.size(); ++i) {
            SCOPED_TRACE("button " + std::to_string(i));
            SelectLevelButton* b = grid->buttonList[i].get();
            EXPECT_EQ(b->LookName(), c.looks[i]);
            EXPECT_EQ(b->levelText->text, std::to_string(i + 1));
            const bool locked = b->look() == SelectLevelButton::Look::Locked;
            EXPECT_EQ(b->buttonActive, !locked);
            // Frame and level name share one tint, and the frontier has the unlocked one too.
            EXPECT_EQ(b->frame->color, locked ? b->lockedColor : b->unlockedColor);
            EXPECT_EQ(b->levelName->color, b->frame->color);
            EXPECT_EQ(b->frame->sprite.name, b->look() == SelectLevelButton::Look::Current ? "LevelFrameHighlighted"
                                                                                          : "LevelFrame");
            // The line can differ from its button: the frontier's own line is in the locked tint,
            // because the hole after it is not open.
            EXPECT_EQ(b->nextLine->color, c.lines[i] == 'U' ? b->unlockedColor : b->lockedColor);
            // The last button has no neighbour, so its line is hidden whatever its tint.
            EXPECT_EQ(b->nextLine->gameObject()->activeSelf(), i + 1 < grid->buttonList.size());
            // Whether the current button can be pressed is left open here.
            if (b->look() != SelectLevelButton::Look::Current) {
                EXPECT_EQ(b->button->interactable, !locked);
            }
        }
        // The destroy takes effect with the next frame; without both steps the grids of earlier
        // cases would stay on the canvas.
        platform::Destroy(grid->gameObject());
        ui.Frame();
    }
}

// One score puts the frontier at index 1, so buttons 0 and 1 pass on their level, and the clicks
// on the locked 2 and 3 must do nothing.
TEST_F(LevelSelectTest, OnlyPlayableGridButtonsPassTheirLevelOn) {
    Levels(4, {{0, 2}});
    SelectLevelScroll* grid = MakeGrid();
    for (auto& b : grid->buttonList)
        b->Clicked();
    EXPECT_EQ(gridPicks, (std::vector<int>{0, 1}));
}

// Reads the colours off a built button, so a change to the prefab's tints shows up here; one level
// is enough.
TEST_F(LevelSelectTest, TheGridTintsComeFromThePrefab) {
    Levels(1, {});
    SelectLevelButton* b = MakeGrid()->buttonList[0].get();
    EXPECT_EQ(b->unlockedColor, Color::FromBytes(0xF4, 0xF4, 0xF4));
    EXPECT_EQ(b->lockedColor, Color::FromBytes(0x5B, 0x5B, 0x5B));
}

// The fade out starts while the fade in is still waiting. It must begin from full opacity at once,
// although alpha is 0 at that moment, and call back when it ends and not before.
TEST_F(LevelSelectTest, AFadeReplacesTheRunningOneAndCallsBackOnce) {
    Levels(2, {});
    SelectLevelScroll* grid = MakeGrid();
    ui.Frame();
    grid->FadeIn();
    Run(0.3f);
    EXPECT_FLOAT_EQ(grid->canvasGroup->alpha, 0.0f);  // still in the wait
    int called = 0;
    grid->FadeOut([&] { ++called; });
    EXPECT_FLOAT_EQ(grid->canvasGroup->alpha, 1.0f);
    Run(0.2f);
    EXPECT_GT(grid->canvasGroup->alpha, 0.0f);
    EXPECT_LT(grid->canvasGroup->alpha, 1.0f);
    EXPECT_EQ(called, 0);
    Run(1.0f);  // the replaced fade in must not come back to 1
    EXPECT_FLOAT_EQ(grid->canvasGroup->alpha, 0.0f);
    EXPECT_EQ(called, 1);
}

// ---- the full-screen list ----

TEST_F(LevelSelectTest, WithNoScoreThePagesHoldOnePage) {
    Levels(5, {});
    FullScreenLevelScroll* pages = MakePages();
    // Start level 3 is past the frontier, which is 0 without scores, so the list must settle for
    // page 0.
    pages->SetUp(3, Play());
    ASSERT_EQ(pages->listLevels.size(), 1u);
    EXPECT_EQ(pages->listLevels[0]->level, 0);
    EXPECT_EQ(pages->CalculateNearestToMiddle(), 0);
    // A page fills the screen (interface units) and the window is sized to it.
    EXPECT_EQ(pages->windowWidth(), 1920.0f);
    EXPECT_EQ(pages->listLevels[0]->GetSize(), (Vector2{1920.0f, 1080.0f}));
    // One page leaves no travel (1920 - 1920 = 0), and the position must still be 0 and not the
    // result of a division by zero.
    EXPECT_EQ(pages->DotsPosition(), 0.0f);
    ASSERT_EQ(pages->buttonRects.size(), 1u);
}

// One score gives two pages. A refresh without news adds nothing; scores for Hole02 and Hole03
// move the frontier to index 3, so two pages are appended.
TEST_F(LevelSelectTest, RefreshAppendsOnlyTheNewlyUnlockedPages) {
    Levels(6, {{0, 2}});
    FullScreenLevelScroll* pages = MakePages();
    pages->SetUp(0, Play());
    ASSERT_EQ(pages->listLevels.size(), 2u);
    FullScreenLevelScrollElement* first = pages->listLevels[0].get();
    pages->Refresh(Play());
    EXPECT_EQ(pages->listLevels.size(), 2u);
    GamePrefManager::SetSceneScore("Hole02", 3);
    GamePrefManager::SetSceneScore("Hole03", 1);
    pages->Refresh(Play());
    ASSERT_EQ(pages->listLevels.size(), 4u);
    // The same object as before, so existing pages are kept and not rebuilt.
    EXPECT_EQ(pages->listLevels[0].get(), first);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pages->listLevels[static_cast<size_t>(i)]->level, i);
    EXPECT_EQ(pages->elements.size(), 4u);
}

// Without scores there is one page, yet asking for level 4 must create pages 1 to 4 as well.
TEST_F(LevelSelectTest, SetLevelPastTheLastPageGrowsToItAndDisablesItsPlayButton) {
    Levels(6, {});
    FullScreenLevelScroll* pages = MakePages();
    pages->SetUp(0, Play());
    // Turned off beforehand to show that SetLevel turns the other pages' buttons back on.
    pages->listLevels[0]->EnableButton(false);
    pages->SetLevel(4, Play(), true);
    ASSERT_EQ(pages->listLevels.size(), 5u);
    // No frame has run yet, so the jump to page 4 has to happen within the call.
    EXPECT_EQ(pages->CalculateNearestToMiddle(), 4);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pages->listLevels[static_cast<size_t>(i)]->buttonEnabled(), i != 4) << i;
    EXPECT_FLOAT_EQ(pages->listLevels[4]->closeButton->alpha, 0.0f);
    // The dots get their position during a frame; the last page stands for 1.
    ui.Frame();
    EXPECT_FLOAT_EQ(pages->dots->currentPos, 1.0f);
}

// Each entry point must prepare the list itself when it is the first call, including the window
// size and the list of controls.
TEST_F(LevelSelectTest, TheListWorksWithoutItsSetUp) {
    Levels(4, {{0, 1}});
    struct Use {
        const char* name;
        std::function<void(FullScreenLevelScroll*)> call;
        size_t pages;
    };
    // With the frontier at index 1, Refresh gives two pages; SetLevel(2) goes one past it to
    // three, and AddElement adds just its own.
    const std::vector<Use> uses = {
        {"SetLevel", [this](FullScreenLevelScroll* p) { p->SetLevel(2, Play(), false); }, 3},
        {"AddElement", [this](FullScreenLevelScroll* p) { p->AddElement(0, Play()); }, 1},
        {"Refresh", [this](FullScreenLevelScroll* p) { p->Refresh(Play()); }, 2},
    };
    for (const Use& use : uses) {
        SCOPED_TRACE(use.name);
        FullScreenLevelScroll* pages = MakePages();
        use.call(pages);
        EXPECT_EQ(pages->listLevels.size(), use.pages);
        EXPECT_EQ(pages->buttonRects.size(), 1u);
        EXPECT_EQ(pages->windowWidth(), 1920.0f);
        ui.Frame();
        // A set-up after that starts the list afresh: no page twice in the row.
        pages->SetUp(0, Play());
        EXPECT_EQ(pages->listLevels.size(), 2u);
        EXPECT_EQ(pages->elements.size(), 2u);
        ui.Frame();
        platform::Destroy(pages->gameObject());
        ui.Frame();
    }
}

// The position is the distance scrolled over the travel, so -960 of 3840 gives 0.25. Overscroll is
// clamped: 500 gives 0 and -5000 gives 1.
TEST_F(LevelSelectTest, TheDotsFollowTheContentBetweenItsEnds) {
    Levels(3, {{0, 1}, {1, 1}});
    FullScreenLevelScroll* pages = MakePages();
    pages->SetUp(0, Play());
    ASSERT_EQ(pages->listLevels.size(), 3u);
    struct Case {
        float x;
        float pos;
    };
    // Content 3 × 1920 wide in a 1920 window: 3840 units of travel.
    for (Case c : {Case{0.0f, 0.0f}, Case{-960.0f, 0.25f}, Case{-3840.0f, 1.0f}, Case{500.0f, 0.0f},
                   Case{-5000.0f, 1.0f}}) {
        // Read straight after the move without a frame, so the value has to come from the
        // content's present position.
        pages->content->SetAnchoredPosition({c.x, 0.0f});
        EXPECT_FLOAT_EQ(pages->DotsPosition(), c.pos) << c.x;
    }
}

// ---- page clicks ----

TEST_F(LevelSelectTest, APageClickClosesOnlyWhenItsPlayButtonIsInteractable) {
    Levels(3, {{0, 1}, {1, 1}});
    FullScreenLevelScroll* pages = MakePages();
    pages->SetUp(0, Play());
    FullScreenLevelScrollElement* page = pages->listLevels[2].get();
    // A disabled button swallows the click, so nothing is played yet.
    page->EnableButton(false);
    page->Clicked();
    EXPECT_TRUE(played.empty());
    page->EnableButton(true);
    page->Clicked();
    // The first click turns the button off, so this second one must not start the level again.
    page->Clicked();
    EXPECT_EQ(played, (std::vector<int>{2}));
    EXPECT_FALSE(page->closeButton->interactable);
    EXPECT_FLOAT_EQ(page->closeButton->alpha, 0.0f);
}

// Goes through pointer input instead of calling Clicked(), so it also covers where the button lies
// on screen.
TEST_F(LevelSelectTest, ATapOnThePlayButtonReachesItsPageOnce) {
    Levels(3, {{0, 1}});
    FullScreenLevelScroll* pages = MakePages();
    pages->SetUp(1, Play());
    // Lets the page take its place before the button's screen rect is read.
    ui.Frame();
    RectTransform* play = pages->listLevels[1]->buttonRect.get();
    ASSERT_NE(play, nullptr);
    const Rect r = play->screenRect();
    const Vector2 centre = r.center();
    ui.Tap(centre);
    Run(1.0f);
    EXPECT_EQ(played, (std::vector<int>{1}));
    // A tap off the button reaches nothing.
    pages->EnableAllButtons();
    // The buttons were enabled again above, so a missing pick is due to the tap's position and not
    // to a button still turned off.
    ui.Tap({centre.x, centre.y + 300.0f});
    Run(1.0f);
    EXPECT_EQ(played, (std::vector<int>{1}));
}

// ---- texts ----

TEST_F(LevelSelectTest, ALanguageChangeReReadsTitlesAndStories) {
    // Score on the first hole gives two pages, while the grid has three buttons, one of which can
    // be destroyed without touching the texts checked later.
    LocalizationManager* languages = MakeLanguages();
    Levels(3, {{0, 1}});
    SelectLevelScroll* grid = MakeGrid();
    FullScreenLevelScroll* pages = MakePages();
    pages->SetUp(0, Play());
    ui.Frame();
    ASSERT_EQ(pages->listLevels.size(), 2u);
    // Kept as a copy, because the table changes language below. The key's number is the zero-based
    // page index.
    const std::string englishStory = languages->GetLocalizedValue("StoryLevel1");
    EXPECT_EQ(grid->buttonList[0]->levelName->text, "City Edge");
    EXPECT_EQ(pages->listLevels[1]->storyText->text, englishStory);

    // A page that is gone must have left the language event.
    platform::Destroy(grid->buttonList[2]->gameObject());
    // Completes the destroy, so the language change below runs with the button gone.
    ui.Frame();
    languages->ChangeLanguage(SystemLanguage::German);
    // No frame runs after the change, so the texts must be renewed within ChangeLanguage itself.
    EXPECT_EQ(grid->buttonList[0]->levelName->text, "Stadtrand");
    EXPECT_EQ(pages->listLevels[0]->levelTitle->text, "Stadtrand");
    EXPECT_EQ(pages->listLevels[1]->storyText->text, languages->GetLocalizedValue("StoryLevel1"));
    // Guards against a match that would hold simply because the table never changed.
    EXPECT_NE(pages->listLevels[1]->storyText->text, englishStory);
}
