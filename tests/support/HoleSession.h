#pragma once
// A headless game as the program sets it up (same systems, same order), for
// tests and benches that play the real holes through their input scripts.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "diagnostics/ScriptConditions.h"
#include "diagnostics/ShotScriptStep.h"
#include "flight/ThreadedJob.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/ui/CanvasLayer.h"
#include "platform/ui/EventSystem.h"
#include "progression/PreLoadScene.h"

namespace holetest {

constexpr float kFrameTime = 1.0f / 60.0f;

struct HoleInfo {
    const char* scene;
    int level;
    int frames;  // as many as the course test plays
};
inline const HoleInfo kHoles[] = {{"Hole01", 0, 1500}, {"Hole02", 1, 2300}, {"Hole03", 2, 2300}};

class HoleSession {
public:
    // Sets up paths and systems; with `level` >= 0 the start scene goes on to that hole.
    explicit HoleSession(int level, const std::string& script = "") {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() / ("cf_hole_session_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        using platform::Application;
        Application::SetHeadless(true);
        Application::SetAssetsDir(CF_SOURCE_ASSETS);
        Application::SetDataDir(dir_.string());
        platform::PlayerPrefs::Open(dir_.string());
        platform::AnalyticsSink::SetDirectory(dir_.string());
        Application::SetServiceDir((dir_ / "service").string());
        Application::SetCacheDir((dir_ / "cache").string());
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        Application::SetSoundDir((exe.parent_path() / "sounds").string());
        PreLoadScene::requestedLevel = level;
        // Fixed frame time, as the program runs headless: background jobs are
        // collected at a frame the simulation fixes, not when a thread finishes.
        ThreadedJob::SetCollectAtFirstPoll(true);
        platform::Random::InitState(1);
        engine_ = std::make_unique<platform::Engine>();
        input_ = engine_->AddSystem<platform::InputSystem>();
        physics_ = engine_->AddSystem<platform::PhysicsWorld>();
        platform::Screen::Set(1280, 720);
        auto* render = engine_->AddSystem<platform::RenderSystem>(nullptr);
        engine_->AddSystem<platform::EventSystem>();
        canvasLayer_ = std::make_unique<platform::CanvasLayer>();
        render->AddLayer(canvasLayer_.get());
        platform::AudioSystem::Install(*engine_);
        ShotScriptStep::Register();
        std::string error;
        if (!script.empty()) {
            input_->LoadScript(script, &error);
            // As the program: a script may wait for the game's conditions (stroke ended, ready for a shot).
            engine_->AddSystem<ScriptConditions>();
        }
        QuillonStudio::Debug::Log::SetConsole(false);
    }
    ~HoleSession() {
        engine_.reset();
        ThreadedJob::SetCollectAtFirstPoll(false);
        platform::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }

    bool Load(const std::string& scene) { return platform::SceneManager::LoadSceneNow(scene); }
    void Frame() { engine_->Frame(kFrameTime, kFrameTime); }
    platform::Engine& engine() { return *engine_; }
    platform::PhysicsWorld& physics() { return *physics_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<platform::Engine> engine_;
    platform::InputSystem* input_ = nullptr;
    platform::PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<platform::CanvasLayer> canvasLayer_;
};

inline std::string PlayScript(const HoleInfo& hole) {
    return std::string(CF_TEST_FIXTURES) + "/" + hole.scene + "_play.json";
}

}  // namespace holetest
