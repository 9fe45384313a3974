/*
 * Brings the story splash up for a level, loads a scene under it and follows how it closes. Once
 * the hole has loaded, the splash fades in its button and waits for a tap, or closes by itself if
 * it was set up without one; loading the menu leaves the button hidden. The hole's load also
 * decides from the stored score whether the rating dialog opens. ShowSplash therefore has to come
 * before LoadHole. The last test leaves the splash aside and checks text typed letter by letter.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "services/QuillonAndroidNativeTools.h"
#include "support/LogCapture.h"
#include "ui/OpeningFixture.h"
#include "ui/TextTypeAnim.h"

using namespace platform;

namespace {

class StorySplashTest : public OpeningBase {
protected:
    // The splash as the interface brings it in over the menu: shown, set up
    // for `level`, waiting for its hole to load.
    void ShowSplash(int level, bool withButton = true) {
        splash->gameObject()->SetActive(true);
        splash->SetUp(level, withButton);
        splash->SetPos(0.0f);
        ui.Frame();
    }
    void LoadHole(int level) {
        ASSERT_TRUE(SceneManager::LoadSceneNow(SceneSwitcher::levels[static_cast<size_t>(level)]));
    }
    CanvasGroup& button() { return *splash->closeButton; }
};

TEST_F(StorySplashTest, TheHoleNumberHasAtLeastTwoDigits) {
    // The number is the index plus one, filled with a zero to two digits: 0 gives 01, 9 gives 10,
    // and 99 gives 100 with nothing cut off.
    const struct {
        int level;
        const char* shown;
    } cases[] = {{0, "01"}, {9, "10"}, {11, "12"}, {99, "100"}};
    for (const auto& c : cases)
        EXPECT_EQ(StorySplashScreen::FormatNumber(c.level), c.shown) << c.level;
}

TEST_F(StorySplashTest, TextsFollowTheLevelListAndAnIndexPastItLeavesThemEmpty) {
    // kLevels is one past the last index. Its case follows one with texts, so it also shows that
    // the old title and story are cleared. The number still comes from the index: -1 gives 00.
    const struct {
        int level;
        const char* number;
        const char* title;
        const char* story;
    } cases[] = {
        {0, "01", "First Hole", "The first story."},
        {1, "02", "Second Hole", "The second story."},
        {kLevels, "31", "", ""},
        {-1, "00", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ShowSplash(c.level);
        EXPECT_EQ(splash->levelNumber->text, c.number);
        EXPECT_EQ(splash->levelTitle->text, c.title);
        EXPECT_EQ(splash->storyText->text, c.story);
    }
}

TEST_F(StorySplashTest, ATapClosesOnlyOnceTheButtonHasFadedIn) {
    testsupport::LogCapture errors;
    ShowSplash(0);
    LoadHole(0);
    EXPECT_TRUE(splash->levelLoaded);
    EXPECT_TRUE(button().gameObject()->activeSelf());
    // 0.35 s lies inside the fade-in and 0.85 s after its end, so the first tap meets a
    // half-visible button and the second a finished one.
    Run(0.35f);
    EXPECT_GT(button().alpha, 0.2f);
    EXPECT_LT(button().alpha, 0.8f);
    ui.Tap({300, 300});
    EXPECT_FALSE(splash->closed()) << "a tap during the fade-in does nothing";
    Run(0.5f);
    EXPECT_FLOAT_EQ(button().alpha, 1.0f);
    EXPECT_TRUE(splash->waitingForTap());
    ui.Tap({1700, 900});
    EXPECT_TRUE(splash->closed());
    EXPECT_FALSE(button().interactable);
    EXPECT_FLOAT_EQ(button().alpha, 0.0f);
    ui.Tap({1700, 900});
    EXPECT_TRUE(splash->closed());
    // The empty hole scene has nothing to start; a second close never got as far.
    EXPECT_EQ(std::count_if(errors.lines.begin(), errors.lines.end(),
                            [](const std::string& l) { return l.find("no hole to start") != std::string::npos; }),
              1);
}

TEST_F(StorySplashTest, WithoutButtonItClosesByItselfAfterTheLoad) {
    ShowSplash(1, false);
    LoadHole(1);
    // The splash does not close at once: it is still open 0.1 s after the load and closed by 0.3
    // s.
    Run(0.1f);
    EXPECT_FALSE(splash->closed());
    Run(0.2f);
    EXPECT_TRUE(splash->closed());
    EXPECT_FALSE(button().gameObject()->activeSelf());
}

TEST_F(StorySplashTest, TheMenuLoadedUnderTheSplashNeverShowsTheButton) {
    ShowSplash(3);
    LoadMenu();
    // Long enough for a button to have faded in, had the menu counted as the hole.
    Run(2.0f);
    EXPECT_FALSE(splash->levelLoaded);
    EXPECT_FALSE(button().gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(button().alpha, 0.0f);
    ui.Tap({500, 500});
    EXPECT_FALSE(splash->closed());
}

TEST_F(StorySplashTest, ALoadedHoleAsksForARatingAtMostOnceAndAlwaysClearsTheValue) {
    // The value is the result against par, so 0 and below opens the dialog, unless it was shown
    // before or no value is stored.
    const struct {
        const char* name;
        bool stored;
        int value;
        bool shownBefore;
        bool opens;
    } cases[] = {
        {"at par", true, 0, false, true},
        {"under par", true, -2, false, true},
        {"over par", true, 1, false, false},
        {"dialog shown before", true, 0, true, false},
        {"no value", false, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shown mark and the score are cleared first, so a case does not inherit the outcome
        // of the one before.
        PlayerPrefs::DeleteKey(GamePrefManager::ANDROID_RATE_US_SHOWN);
        if (c.shownBefore)
            GamePrefManager::AndroidRateUsShown();
        GamePrefManager::ClearScoreForRateUs();
        if (c.stored)
            GamePrefManager::SetScoreForRateUs(c.value);
        // The counter runs on across the cases, so the difference is what counts.
        const int before = QuillonAndroidNativeTools::dialogsOpened();
        ShowSplash(0);
        LoadHole(0);
        EXPECT_EQ(QuillonAndroidNativeTools::dialogsOpened() - before, c.opens ? 1 : 0);
        EXPECT_EQ(GamePrefManager::AndroidRateUsNotShown(), !c.opens && !c.shownBefore);
        // The key must be gone, not set to 0: a stored 0 means at par and would open the dialog at
        // a later load.
        EXPECT_FALSE(PlayerPrefs::HasKey(GamePrefManager::RATE_US_SCORE));
        splash->gameObject()->SetActive(false);
    }
}

TEST_F(StorySplashTest, TypedTextsShowOneLetterPerShareOfTheTimeAndSkipThePauseAfterSpaces) {
    // Both texts have 20 characters. In the second, two spaces and a line break each share a step
    // with the next letter, which leaves 17 steps.
    const struct {
        const char* text;
        // Letters each step adds: a space or line break comes with the letter after it.
        std::vector<size_t> steps;
    } cases[] = {
        {"abcdefghijklmnopqrst", std::vector<size_t>(20, 1)},
        {"ab cd\nefgh ijklmnopq", {1, 1, 2, 1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Text* label = MakeText(canvas, "Typed");
        // The label holds the full text before the component is added, since the component empties
        // it and types it back.
        label->text = c.text;
        auto* typing = label->gameObject()->AddComponent<TextTypeAnim>();
        typing->animateTime = 2.0f;
        std::vector<size_t> steps;
        std::vector<int> stepFrames;
        size_t shown = 0;
        // 200 frames are about 3.3 s, well past the 2 s of typing, so a step after the end would
        // show.
        for (int frame = 0; frame < 200; ++frame) {
            ui.Frame();
            if (label->text.size() == shown)
                continue;
            steps.push_back(label->text.size() - shown);
            stepFrames.push_back(frame);
            shown = label->text.size();
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(label->text, c.text);
        // 2 s over 20 letters: 0.1 s (six frames, seven when the clock rounds up) between steps.
        for (size_t i = 1; i < stepFrames.size(); ++i) {
            EXPECT_GE(stepFrames[i] - stepFrames[i - 1], 6) << i;
            EXPECT_LE(stepFrames[i] - stepFrames[i - 1], 7) << i;
        }
        Destroy(label->gameObject());
    }
}

}  // namespace
