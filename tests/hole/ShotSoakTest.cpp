#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "diagnostics/ShotScriptStep.h"
#include "hole/SceneController.h"
#include "input/InputManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/ui/CanvasLayer.h"
#include "platform/ui/EventSystem.h"
#include "progression/PreLoadScene.h"
#include "support/LogCapture.h"
#include "support/TempDataDir.h"

namespace {

using com::quillonstudio::input::InputManager;

constexpr float kFrame = 1.0f / 60.0f;

// The game as a headless run builds it, on the shipped holes, with input
// scripts fed through the real input path one shot at a time.
class ShotSoak : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Application::SetAssetsDir(CF_SOURCE_ASSETS);
        platform::Application::SetSoundDir(
            (std::filesystem::path(CF_GAME_BINARY).parent_path() / "sounds").string());
        platform::Random::InitState(7);
        input = engine.AddSystem<platform::InputSystem>();
        engine.AddSystem<platform::PhysicsWorld>();
        platform::Screen::Set(1280, 720);
        auto* render = engine.AddSystem<platform::RenderSystem>(std::unique_ptr<platform::Window>());
        engine.AddSystem<platform::EventSystem>();
        render->AddLayer(&canvasLayer);
        platform::AudioSystem::Install(engine);
        ShotScriptStep::Register();
    }

    void TearDown() override { PreLoadScene::requestedLevel = -1; }

    // The start-up scene, which opens hole `level` of the list.
    void StartAt(int level) {
        PreLoadScene::requestedLevel = level;
        std::string error;
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow("Start", &error)) << error;
    }

    SceneController* Hole() const { return platform::FindObjectOfType<SceneController>(); }

    bool ReadyForShot() const {
        auto* manager = platform::FindObjectOfType<InputManager>();
        return manager && manager->readyForShot();
    }

    // Runs frames until `done` holds; false after `limit` frames.
    template <class F>
    bool RunUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            engine.Frame(kFrame, kFrame);
            if (input->scriptFailed())
                return false;
        }
        return done();
    }

    testsupport::LogCapture quiet;
    TempDataDir data;
    platform::Engine engine;
    platform::CanvasLayer canvasLayer;
    platform::InputSystem* input = nullptr;
};

// Seeded random shots on each shipped hole, every one made with the script's
// shot step as soon as the game says a shot may be taken: each must be struck
// and counted (or hole the ball). A holed ball starts its hole again.
TEST_F(ShotSoak, NoShotMadeWhenReadyIsLost) {
    constexpr int kShots = 200;
    constexpr int kHoles = 3;
    std::mt19937 rng(20261226);
    std::uniform_real_distribution<float> angle(5.0f, 175.0f);
    std::uniform_real_distribution<float> power(0.15f, 1.0f);
    int holed = 0;
    int loaded = -1;

    for (int shot = 0; shot < kShots; ++shot) {
        const int level = shot * kHoles / kShots;
        SceneController* hole = Hole();
        if (level != loaded || !hole || hole->holed()) {
            StartAt(level);
            loaded = level;
            ASSERT_TRUE(RunUntil([&] { return Hole() && ReadyForShot(); }, 60 * 60)) << "hole " << level;
            hole = Hole();
        }
        const int strokes = hole->numberOfStrikes;
        const float a = angle(rng);
        const float p = power(rng);
        nlohmann::json script = nlohmann::json::array({{{"do", "shot"}, {"angle", a}, {"power", p}}});
        std::string error;
        ASSERT_TRUE(input->StartScriptText(script.dump(), &error)) << error;
        ASSERT_TRUE(RunUntil([&] { return !input->scriptRunning(); }, 60 * 120)) << input->scriptFailure();

        // The stroke is over when the hole can take the next shot, or the ball is in.
        platform::Ref<SceneController> watched(hole);
        bool over = RunUntil([&] { return !watched || watched->holed() || ReadyForShot(); }, 60 * 90);
        ASSERT_TRUE(over) << "shot " << shot << " (" << a << " deg, power " << p << ") never ended";
        ASSERT_TRUE(watched) << "shot " << shot << ": the hole went away under a stroke";
        if (watched->holed()) {
            ++holed;
            continue;
        }
        ASSERT_EQ(watched->numberOfStrikes, strokes + 1)
            << "shot " << shot << " on hole " << level << " (" << a << " deg, power " << p << ") was lost";
    }
    std::cout << "[ soak ] " << kShots << " shots, " << holed << " holed\n";
}

}  // namespace
