/*
 * Drives the level list, level loading, score writing and start-up scene by stepping an Engine
 * frame by frame. SceneSwitcher keeps its instance, level names and current index in statics,
 * which the tests read and set directly. Each test creates its TempDataDir before the Engine, so
 * the engine is destroyed first, while the directory still exists.
 */
#include <gtest/gtest.h>

#include "support/SwitcherFixture.h"
#include "support/TempDataDir.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progression/GamePrefManager.h"
#include "progression/PreLoadScene.h"

using platform::Engine;
using QuillonStudio::Debug::Log;
using QuillonStudio::Debug::LogLevel;

namespace {
// One frame at 60 per second; the pause test counts on this length for its elapsed time.
constexpr float kFrame = 1.0f / 60.0f;
}

TEST(SceneSwitcher, ExcludedEntriesAreNeitherPlayableNorCounted) {
    TempDataDir dir;
    Engine engine;
    auto list = MakeLevelList(4);
    // Leaving out entry 1 closes the gap, so Hole03 moves from position 3 in the source list to
    // index 2 among the playable levels. Its sound value 3 is therefore looked up with index 2
    // below.
    list[1].includeScene = false;
    list[3].atmosSound = 3;
    SceneSwitcher* s = MakeSwitcher(list);

    ASSERT_EQ(SceneSwitcher::instance.get(), s);
    EXPECT_EQ(SceneSwitcher::levels, (std::vector<std::string>{"Hole00", "Hole02", "Hole03"}));
    ASSERT_EQ(s->GetSceneListItems().size(), 3u);
    EXPECT_EQ(s->GetSceneListItems()[2].sceneName, "Title of Hole03");

    SceneSwitcher::currentLevelIndex = 2;
    EXPECT_EQ(s->GetCurrentAthmos(), 3);
    // Index 2 is the last of three playable levels. Counting the excluded entry would wrongly
    // allow one more.
    EXPECT_FALSE(s->CanLoadNext());
    SceneSwitcher::currentLevelIndex = 1;
    EXPECT_TRUE(s->CanLoadNext());
}

TEST(SceneSwitcher, ASecondSwitcherDestroysItselfAndTheFirstListStays) {
    TempDataDir dir;
    Engine engine;
    SceneSwitcher* first = MakeSwitcher(MakeLevelList(3));
    SceneSwitcher* second = MakeSwitcher(MakeLevelList(7), "Later");
    // The reference turns false once the object is destroyed, where the raw pointer would be left
    // dangling.
    platform::Ref<SceneSwitcher> secondRef(second);

    // The second switcher must already have no effect here, before the frame in which it
    // disappears.
    EXPECT_EQ(SceneSwitcher::instance.get(), first);
    EXPECT_EQ(SceneSwitcher::levels.size(), 3u);
    engine.Frame(kFrame);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(SceneSwitcher::instance.get(), first);
    EXPECT_EQ(SceneSwitcher::levels.size(), 3u);
    EXPECT_TRUE(first->gameObject()->persistent());
}

TEST(SceneSwitcher, LoadLevelChangesNothingForASceneThatCannotLoad) {
    TempDataDir dir;
    dir.AddScene("Hole01");
    Engine engine;
    SceneSwitcher* s = MakeSwitcher(MakeLevelList(3));
    SceneSwitcher::currentLevelIndex = 0;

    // Only Hole01 has a scene file. Index 2 is in the list but cannot load, and index 7 is outside
    // it; neither may move the current index or store a last level.
    s->LoadLevel(2);  // no scene file for Hole02
    s->LoadLevel(7);  // no such index
    engine.Frame(kFrame);
    EXPECT_EQ(SceneSwitcher::currentLevelIndex, 0);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(GamePrefManager::LAST_PLAYED_LEVEL));

    // From index 0 this reaches Hole01. The index, the stored level and the active scene must all
    // change together.
    s->LoadNext();
    engine.Frame(kFrame);
    EXPECT_EQ(SceneSwitcher::currentLevelIndex, 1);
    EXPECT_EQ(GamePrefManager::GetLastPlayedLevel(), 1);
    EXPECT_EQ(platform::SceneManager::GetActiveSceneName(), "Hole01");
    EXPECT_EQ(SceneSwitcher::instance.get(), s);  // survived the load
}

TEST(SceneSwitcher, RateUsValueFollowsTheRateUsHole) {
    struct Case {
        const char* what;
        int listSize;
        int rateUsHoleScore;  // stored score of index 10 before the finish (0: never finished)
        int finishedIndex;
        int score;
        // Whether the rate-us key must exist afterwards; when false, `value` is not checked.
        bool written;
        int value;
    };
    // The value is the score minus the par of 3: 5 gives 2 and 2 gives -1. Finishing index 10
    // itself gives 0 whatever the score, so 6 and 2 both store 0. Until that hole has a score
    // nothing is written.
    const Case cases[] = {
        {"before the rate-us hole was ever finished", 12, 0, 4, 5, false, 0},
        {"finishing the rate-us hole for the first time", 12, 0, 10, 6, true, 0},
        {"finishing the rate-us hole again", 12, 4, 10, 2, true, 0},
        {"a later hole two over par", 12, 4, 11, 5, true, 2},
        {"a later hole one under par", 12, 4, 11, 2, true, -1},
        {"an earlier hole at par once the rate-us hole is done", 12, 4, 3, 3, true, 0},
        {"a list too short to hold the rate-us hole", 6, 0, 5, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataDir dir;
        Engine engine;
        SceneSwitcher* s = MakeSwitcher(MakeLevelList(c.listSize, 3));
        // A score of 0 means never finished, so no key is created for it.
        if (c.rateUsHoleScore)
            GamePrefManager::SetSceneScore("Hole10", c.rateUsHoleScore);
        SceneSwitcher::currentLevelIndex = c.finishedIndex;

        s->tryToWriteScore(c.score);

        EXPECT_GT(GamePrefManager::GetSceneScore(SceneSwitcher::levels[static_cast<size_t>(c.finishedIndex)]),
                  0);
        // Checked by key because the getter answers with a default when nothing is stored.
        EXPECT_EQ(platform::PlayerPrefs::HasKey(GamePrefManager::RATE_US_SCORE), c.written);
        if (c.written) {
            EXPECT_EQ(GamePrefManager::GetScoreForRateUs(), c.value);
        }
    }
}

TEST(SceneSwitcher, PauseAndResumeReportTwoLeaveEvents) {
    TempDataDir dir;
    Engine engine;
    SceneSwitcher* s = MakeSwitcher(MakeLevelList(2));
    MakeSwitcher(MakeLevelList(2), "Duplicate");  // inert until it is gone
    std::vector<std::string> debug;
    // The lambda holds a reference to the local `debug`, so the capture is cleared below before
    // that vector goes away.
    Log::SetCapture([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Debug)
            debug.push_back(text);
    });
    // 90 frames of 1/60 s make the 1.5 s that the events report as 1.
    for (int i = 0; i < 90; ++i) engine.Frame(kFrame);

    engine.SendApplicationPause(true);
    EXPECT_TRUE(s->firstTimew);
    engine.SendApplicationPause(false);
    EXPECT_FALSE(s->firstTimew);
    Log::SetCapture({});

    auto events = dir.Analytics();
    // One pause and one resume give two events, so the duplicate switcher adds none of its own.
    ASSERT_EQ(events.size(), 2u);
    for (auto& e : events) {
        EXPECT_EQ(e["kind"], "custom");
        EXPECT_EQ(e["name"], "game_start");
        EXPECT_EQ(e["parameters"]["time"], 1);  // 1.5 s since start-up, truncated
    }
    EXPECT_EQ(events[0]["parameters"]["leave"], true);
    EXPECT_EQ(events[1]["parameters"]["leave"], false);
    EXPECT_EQ(std::count(debug.begin(), debug.end(), "OnResume"), 1);
}

TEST(PreLoadScene, OpensTheMenuOnceTheDataIsInSync) {
    TempDataDir dir;
    dir.AddScene("Menu");
    Engine engine;
    // Nothing in this test creates a cloud-sync manager, and the menu must still open within two
    // frames.
    platform::GameObject::Create("Start")->AddComponent<PreLoadScene>();
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(platform::SceneManager::GetActiveSceneName(), "Menu");
}

// Without a menu scene the start-up scene resumes the hole last played (the
// list's last hole for a stored index beyond it); a level asked for on the
// command line wins.
TEST(PreLoadScene, WithoutAMenuResumesTheLastHolePlayed) {
    struct Case {
        int stored;
        int requested;
        int expected;
    };
    // A request of -1 means no level was asked for, which leaves 0 free to ask for the first hole,
    // as in the last case.
    const Case cases[] = {{1, -1, 1}, {2, -1, 2}, {7, -1, 2}, {2, 0, 0}};
    for (const Case& c : cases) {
        // Gives each case its own number in a failure message: 9, 19, 69 and 20.
        SCOPED_TRACE(c.stored * 10 + c.requested);
        TempDataDir dir;
        for (const char* name : {"Hole00", "Hole01", "Hole02"}) dir.AddScene(name);
        Engine engine;
        MakeSwitcher(MakeLevelList(3));
        GamePrefManager::SetLastPlayedLevel(c.stored);
        PreLoadScene::requestedLevel = c.requested;
        platform::GameObject::Create("Start")->AddComponent<PreLoadScene>();
        engine.Frame(kFrame);
        engine.Frame(kFrame);
        // The request is static, so it is cleared before the checks and cannot leak into the next
        // case or a later test.
        PreLoadScene::requestedLevel = -1;
        EXPECT_EQ(platform::SceneManager::GetActiveSceneName(), "Hole0" + std::to_string(c.expected));
        EXPECT_EQ(SceneSwitcher::currentLevelIndex, c.expected);
        // The stored index is corrected to the hole that was opened: 7 becomes 2.
        EXPECT_EQ(GamePrefManager::GetLastPlayedLevel(), c.expected);
    }
}
