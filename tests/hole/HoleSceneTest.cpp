#include <gtest/gtest.h>

#include "support/TempDataDir.h"
#include "golfer/RurevController.h"
#include "hole/SceneController.h"
#include "hole/common/TheBall.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"

using platform::Engine;
using platform::Ref;
using platform::SceneManager;

// The scene file a level author would write: every field of the hole read by
// name, the hole played into the cup, and the next entry of the list loaded.
TEST(HoleScene, TheFixtureSceneIsPlayedIntoTheCupAndTheNextEntryLoads) {
    TempDataDir data;
    platform::Application::SetAssetsDir(CF_TEST_FIXTURES);
    Engine engine;
    engine.AddSystem<platform::PhysicsWorld>();
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("hole_fixture", &error)) << error;
    SceneSwitcher::currentLevelIndex = 0;

    Ref<SceneController> hole(platform::FindObjectOfType<SceneController>());
    Ref<SceneSwitcher> switcher(SceneSwitcher::instance);
    TheBall* ball = platform::FindObjectOfType<TheBall>();
    ASSERT_TRUE(hole && switcher && ball);
    EXPECT_EQ(hole->menuColor, 2);
    EXPECT_EQ(hole->sandSurfaces.size(), 1u);
    EXPECT_FALSE(engine.Find("StrokeCounter"));  // the counter's parent is hidden
    EXPECT_EQ(SceneSwitcher::levels, (std::vector<std::string>{"hole_fixture", "hole_fixture"}));
    EXPECT_EQ(switcher->GetCurrentAthmos(), 4);

    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    ball->executeShot({0.566f, 0.566f});
    for (int i = 0; i < 600 && !hole->holed(); ++i) engine.Frame(1.0f / 60);
    ASSERT_TRUE(hole->holed());
    EXPECT_EQ(hole->numberOfStrikes, 1);
    EXPECT_EQ(GamePrefManager::GetSceneScore("hole_fixture"), 1);
    auto events = data.Analytics();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "level_endFixture Scene");

    for (int i = 0; i < 130; ++i) engine.Frame(1.0f / 60);
    EXPECT_FALSE(hole);  // the scene was replaced
    EXPECT_EQ(SceneSwitcher::currentLevelIndex, 1);
    EXPECT_EQ(GamePrefManager::GetLastPlayedLevel(), 1);
    EXPECT_EQ(SceneSwitcher::instance.get(), switcher.get());  // the new scene's switcher stood down
    EXPECT_EQ(platform::FindObjectsOfType<SceneSwitcher>().size(), 1u);
    EXPECT_TRUE(platform::FindObjectOfType<SceneController>());
}
