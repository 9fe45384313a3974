// The shipped ending, headless from the start-up scene: the last stretch of the
// walk, then the end sequence on the fixed clock, through the closing lines,
// the credits and the logo to the first hole's story screen.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ending/EndSceneController.h"
#include "ending/EndScrollController.h"
#include "ending/EngGameCreditsText.h"
#include "golfer/RurevEndGameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/AnalyticsSink.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"
#include "support/HoleSession.h"
#include "platform/ui/UIImage.h"
#include "ui/InGameGui.h"
#include "ui/SplashStage.h"
#include "ui/StorySplashScreen.h"

namespace {

using GameState = EndSceneController::GameState;
constexpr float kSceneFrame = holetest::kFrameTime;

int EndingIndex() {
    std::ifstream in(std::string(CF_SOURCE_ASSETS) + "/scenes/Start.json");
    const nlohmann::json start = nlohmann::json::parse(in, nullptr, false);
    int index = 0;
    for (const auto& o : start["objects"])
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "SceneList")
                for (const auto& item : c["list"]) {
                    if (item["fileName"] == "Ending")
                        return index;
                    if (item.value("includeScene", true))
                        ++index;
                }
    return -1;
}

struct SessionRun {
    holetest::HoleSession& session;
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kSceneFrame); ++i) {
            if (done())
                return true;
            session.Frame();
        }
        return done();
    }
};

int GameFinishedEvents() {
    std::ifstream in(platform::AnalyticsSink::FilePath());
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.find("\"game_finished\"") != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace

TEST(EndingScene, FromThePullBackToTheFirstHolesStoryScreenOnTheFixedClock) {
    const int level = EndingIndex();
    ASSERT_GT(level, 0) << "the level list has no Ending";
    holetest::HoleSession session(level);
    SessionRun run{session};
    ASSERT_TRUE(session.Load("Start"));
    // Asked for by number, the ending's story screen closes by itself and the camera comes down.
    EndSceneController* ending = nullptr;
    ASSERT_TRUE(run.Until([&] { return (ending = platform::FindObjectOfType<EndSceneController>()) != nullptr; },
                          60.0f));
    EXPECT_EQ(platform::SceneManager::GetActiveSceneName(), "Ending");
    ASSERT_TRUE(run.Until([&] { return ending->state == GameState::IDLE; }, 30.0f));

    // The last stretch: put him just short of the pull-back and send him on.
    auto* scroll = platform::FindObjectOfType<EndScrollController>();
    auto* credits = platform::FindObjectOfType<EngGameCreditsText>();
    ASSERT_TRUE(scroll && credits);
    const float zoomOut = ending->zoomOutStartPosition->position().x;
    ending->golfer()->transform()->SetPosition(ending->GetPathPosition({zoomOut - 1.0f, 0.0f, 0.0f}, true));
    const platform::Vector3 aim = ending->GetPathPosition({zoomOut + 4.0f, 0.0f, 0.0f}, true);
    const platform::Vector3 screen = platform::Camera::main()->WorldToScreenPoint(aim);
    ending->OnTap({screen.x, screen.y});
    ASSERT_EQ(ending->state, GameState::MOVING);
    ASSERT_TRUE(run.Until([&] { return ending->state == GameState::LEVEL_ENDED; }, 30.0f));
    EXPECT_EQ(GamePrefManager::GetSceneScore("Ending"), 1);
    EXPECT_EQ(GameFinishedEvents(), 1);
    // The boy walks back to him; then the end sequence begins.
    ASSERT_TRUE(run.Until([&] { return scroll->started(); }, 5.0f));
    const float t0 = platform::Time::time() - scroll->sequenceSeconds();
    auto at = [&] { return platform::Time::time() - t0; };
    auto near = [&](float expected, int waits) {
        const float now = at();
        EXPECT_GE(now, expected - kSceneFrame) << "at " << expected << " s";
        EXPECT_LE(now, expected + (waits + 1) * kSceneFrame) << "at " << expected << " s";
    };

    // The closing lines begin after 6 s.
    ASSERT_TRUE(run.Until([&] { return credits->currentLine() == 0; }, 10.0f));
    near(6.0f, 1);
    // Night falls from 19 s to 31 s.
    ASSERT_TRUE(run.Until([&] { return at() >= 19.0f; }, 20.0f));
    EXPECT_LT(scroll->nightSky->color.a, 0.01f);
    // Up to the top in 27 s: the day scene goes, the night scene comes.
    ASSERT_TRUE(run.Until([&] { return !scroll->dayScene->activeSelf(); }, 20.0f));
    near(27.0f, 2);
    EXPECT_TRUE(scroll->nightScene->activeSelf());
    ASSERT_TRUE(run.Until([&] { return at() >= 31.0f + 2 * kSceneFrame; }, 10.0f));
    EXPECT_FLOAT_EQ(scroll->nightSky->color.a, 1.0f);
    // 7 + 34 + 13 + 3 s more and the credits rise.
    ASSERT_TRUE(run.Until([&] { return credits->creditsRunning(); }, 70.0f));
    near(84.0f, 2 * 3 + 2);
    EXPECT_EQ(credits->currentLine(), -1) << "the closing lines are over long before";
    // 22 s of credits, the logo's 1.2 s fade and 5 s, the story screen's slide, then the first hole.
    ASSERT_TRUE(run.Until([&] { return !credits->creditsRunning(); }, 30.0f));
    near(106.0f, 2 * 3 + 3);
    EXPECT_EQ(GamePrefManager::GetLastPlayedLevel(), 0);
    ASSERT_TRUE(run.Until([&] { return StorySplashScreen::instance->currentLevel == 0; }, 10.0f));
    near(106.0f + 1.2f + 5.0f, 2 * 3 + 5);
    // On the night's colour (#2B2E3A) behind it.
    ASSERT_TRUE(SplashStage::instance && SplashStage::instance->menuBackground);
    const platform::Color back = SplashStage::instance->menuBackground->color;
    EXPECT_NEAR(back.r, 0x2B / 255.0f, 1e-3f);
    EXPECT_NEAR(back.g, 0x2E / 255.0f, 1e-3f);
    EXPECT_NEAR(back.b, 0x3A / 255.0f, 1e-3f);
    const std::string first = SceneSwitcher::levels.front();
    ASSERT_TRUE(run.Until([&] { return platform::SceneManager::GetActiveSceneName() == first; }, 5.0f));
    near(106.0f + 1.2f + 5.0f + InGameGui::STORY_SHOW_TIME, 2 * 3 + 7);
    EXPECT_EQ(SceneSwitcher::currentLevelIndex, 0);
    // Back in the first hole the story screen waits for a tap again.
    EXPECT_TRUE(run.Until([] { return StorySplashScreen::instance->waitingForTap(); }, 10.0f));
    EXPECT_EQ(GameFinishedEvents(), 1);
}
