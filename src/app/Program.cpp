#include "app/Program.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include <unistd.h>

#include "app/LoadFailureScreen.h"
#include "app/SceneChecker.h"
#include "diagnostics/ScriptConditions.h"
#include "diagnostics/ShotScriptStep.h"
#include "flight/ThreadedJob.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/GamesService.h"
#include "progression/GamePrefReporter.h"
#include "progression/PreLoadScene.h"
#include "platform/engine/Application.h"
#include "platform/engine/ContentErrors.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/CanvasLayer.h"
#include "platform/ui/EventSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/log/Log.h"

using platform::Application;
using QuillonStudio::Debug::Log;

namespace {

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::string DefaultAssetsDir() {
    auto beside = ExecutableDir() / "assets";
    if (std::filesystem::is_directory(beside)) return beside.string();
    auto installed = ExecutableDir().parent_path() / "share" / "cinderfairway" / "assets";
    if (std::filesystem::is_directory(installed)) return installed.string();
    return CF_SOURCE_ASSETS;
}

// The sound bank is generated at build time beside the binary; an installed game keeps it under share/.
std::string DefaultSoundDir() {
    auto beside = ExecutableDir() / "sounds";
    if (std::filesystem::is_directory(beside)) return beside.string();
    auto installed = ExecutableDir().parent_path() / "share" / "cinderfairway" / "sounds";
    if (std::filesystem::is_directory(installed)) return installed.string();
    return beside.string();
}

}  // namespace

Program::Program(CommandLine options) : options_(std::move(options)) {}

// Changes still waiting for a locked store get their last chance here, and
// any that cannot land are named in the log while it still works.
Program::~Program() {
    // The writer reaches into this program; no script may call it afterwards.
    platform::InputScript::SetReportWriter(nullptr);
    platform::PlayerPrefs::Close();
    platform::ContentErrors::SetSinks(nullptr, nullptr);
}

bool Program::SetUpPaths(std::string* error) {
    Application::SetHeadless(options_.headless);
    Application::SetAssetsDir(options_.assetsDir.empty() ? DefaultAssetsDir() : options_.assetsDir);
    if (!std::filesystem::is_directory(Application::assetsDir())) {
        *error = "no assets folder at " + Application::assetsDir();
        return false;
    }
    std::string data = options_.dataDir.empty() ? Application::DefaultDataDir() : options_.dataDir;
    Application::SetDataDir(data);
    // A data folder that cannot be made, written or read costs at most this
    // run's saves, never the run: the store warns and keeps them in memory.
    platform::PlayerPrefs::Open(data);
    platform::AnalyticsSink::SetDirectory(data);
    PreLoadScene::requestedLevel = options_.level;
    std::string service = options_.serviceDir.empty() ? Application::DefaultServiceDir(data) : options_.serviceDir;
    Application::SetServiceDir(service);
    // The command line has checked the list already.
    std::optional<platform::GamesServiceFaults> faults =
        platform::GamesServiceFaults::Parse(options_.serviceFaults, error);
    if (!faults) return false;
    platform::GamesServiceOptions games;
    games.dir = service;
    games.latency = options_.serviceLatency;
    games.enabled = options_.gamesService;
    games.faults = *faults;
    platform::GamesService::Configure(std::move(games));
    Application::SetCacheDir(options_.cacheDir.empty() ? Application::DefaultCacheDir() : options_.cacheDir);
    Application::SetSoundDir(DefaultSoundDir());
    Log::Df("Program: content from %s, sounds from %s", Application::assetsDir(), Application::soundDir());
    return true;
}

bool Program::AddSystems(std::string* error) {
    // Headless runs draw only when a picture is asked for.
    bool wantPicture = !options_.headless || !options_.screenshotFile.empty();
    input_ = engine_->AddSystem<platform::InputSystem>();
    engine_->AddSystem<platform::PhysicsWorld>();
    std::unique_ptr<platform::Window> window;
    if (wantPicture) {
        platform::WindowOptions w;
        w.width = options_.width;
        w.height = options_.height;
        w.fullscreen = options_.fullscreen;
        w.headless = options_.headless;
        if (!options_.headless) platform::WindowHabits::Restore(w, options_.sizeGiven, options_.fullscreenGiven);
        std::string problem;
        window = platform::Window::Open(w, &problem);
        if (!window) {
            *error = "cannot open a window: " + problem + (options_.headless ? "" : " (try --headless)");
            return false;
        }
    } else {
        platform::Screen::Set(options_.width, options_.height);
    }
    habits_ = std::make_unique<platform::WindowHabits>(window.get());
    // Game controllers in a real window; headless runs get pad events from their scripts only.
    if (!options_.headless) input_->EnableGamepads();
    render_ = engine_->AddSystem<platform::RenderSystem>(std::move(window));
    engine_->AddSystem<platform::EventSystem>();
    canvasLayer_ = std::make_unique<platform::CanvasLayer>();
    render_->AddLayer(canvasLayer_.get());
    if (!options_.audioOutFile.empty())
        platform::AudioSystem::SetWaveOutput(options_.audioOutFile);
    platform::AudioSystem::Install(*engine_);
    platform::GamesService::Install(*engine_);
    if (!options_.inputFile.empty()) {
        if (!input_->LoadScript(options_.inputFile, error)) return false;
        engine_->AddSystem<ScriptConditions>();
    }
    if (!options_.recordFile.empty()) {
        recorder_ = std::make_unique<platform::InputScriptRecorder>();
        input_->SetRecorder(recorder_.get());
    }
    platform::InputScript::SetReportWriter(
        [this](const std::string& path, std::string* why) { return WriteReport(path, why); });
    if (options_.branchFd >= 0) {
        const std::string folder = std::filesystem::absolute(options_.inputFile).parent_path().string();
        branch_ = std::make_unique<BranchServer>(options_.branchFd, folder);
        platform::InputScript::SetBranchHandler(
            [this](std::string* steps, std::string* why) { return branch_->Serve(steps, why); });
    }
    return true;
}

bool Program::ReadScriptSettings(std::string* error) {
    if (options_.inputFile.empty()) return true;
    platform::InputScript script;
    if (!script.Load(options_.inputFile, error)) return false;
    scriptSettings_ = script.settings();
    if (options_.scene.empty() && options_.level < 0) {
        if (scriptSettings_.scene) options_.scene = *scriptSettings_.scene;
        if (scriptSettings_.level) options_.level = *scriptSettings_.level;
    }
    if (!options_.fpsGiven && scriptSettings_.fps) options_.fps = *scriptSettings_.fps;
    return true;
}

// Every run has a seed, drawn when none is given, so that a recording of it
// can be played back.
void Program::Seed() {
    uint64_t seed = 0;
    if (options_.seed) {
        seed = *options_.seed;
    } else if (scriptSettings_.seed) {
        seed = *scriptSettings_.seed;
    } else {
        seed = std::random_device{}();
    }
    // Folded to the generator's 32 bits: every seed below 2^32 keeps its old run.
    platform::Random::InitState(static_cast<uint32_t>(seed ^ (seed >> 32)));
    runSettings_.seed = seed;
    if (!options_.scene.empty()) runSettings_.scene = options_.scene;
    if (options_.level >= 0) runSettings_.level = options_.level;
    if (options_.headless) runSettings_.fps = options_.fps;
}

// A recorded windowed run steps its frames as they were; then the fixed time.
float Program::NextFrameTime(float fixed) const {
    const auto& times = scriptSettings_.frameTimes;
    if (frames_ >= 0 && static_cast<size_t>(frames_) < times.size()) return times[static_cast<size_t>(frames_)];
    return fixed;
}

bool Program::WriteReport(const std::string& path, std::string* error) {
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() - wallStart_;
    auto report = report_.Build(engine_->sceneName(), frames_, platform::Time::time(), wall);
    return RunReport::Write(path, report, error);
}

bool Program::WriteRecording(std::string* error) {
    if (!recorder_) return true;
    return recorder_->Write(options_.recordFile, runSettings_, error);
}

void Program::PumpWindowEvents() {
    if (!render_ || !render_->window()) return;
    platform::WindowEvents events =
        render_->window()->PumpEvents([this](const SDL_Event& e) { input_->HandleSdlEvent(e); });
    if (habits_) habits_->OnWindowEvents(events);
    if (events.focusLost) engine_->SendApplicationPause(true);
    if (events.focusGained) engine_->SendApplicationPause(false);
    if (events.quit) engine_->Quit();
}

int Program::ScreenshotFrame() const {
    if (options_.screenshotAt >= 0) return options_.screenshotAt;
    return options_.frames > 0 ? options_.frames - 1 : 0;
}

void Program::MaybeRequestScreenshot() {
    if (options_.screenshotFile.empty() || frames_ != ScreenshotFrame() || !render_) return;
    render_->RequestScreenshot(options_.screenshotFile, [this](bool ok) {
        screenshotTaken_ = ok;
    });
}

bool Program::LoadFirstScene(std::string* error) {
    std::string scene = options_.scene.empty() ? kStartScene : options_.scene;
    return platform::SceneManager::LoadSceneNow(scene, error);
}

int Program::Run() {
    if (!options_.logFile.empty() && !Log::OpenFile(options_.logFile)) {
        std::cerr << "cinderfairway: cannot write the log file " << options_.logFile << "\n";
        return 2;
    }
    Log::SetClock([] { return Log::Stamp{platform::Time::frameCount(), platform::Time::time()}; });
    if (options_.check) return RunCheck();
    std::string error;
    ShotScriptStep::Register();
    if (!ReadScriptSettings(&error) || !SetUpPaths(&error)) {
        std::cerr << "cinderfairway: " << error << "\n";
        return 1;
    }
    Seed();
    // With a fixed frame time the route searches' answers must arrive at frames
    // the simulation fixes, or the same input gives another run on a busier
    // machine; a recorded run must be the run its replay will be.
    const bool stepsFixed = options_.headless || !scriptSettings_.frameTimes.empty();
    ThreadedJob::SetCollectAtFirstPoll(stepsFixed || !options_.recordFile.empty());
    engine_ = std::make_unique<platform::Engine>();
    GamePrefReporter::Attach(*engine_);
    if (!AddSystems(&error)) {
        std::cerr << "cinderfairway: " << error << "\n";
        return 1;
    }
    ListenForContentErrors();
    Log::SetConsole(false);
    bool loaded = LoadFirstScene(&error);
    Log::SetConsole(true);
    if (!loaded) {
        std::cerr << "cinderfairway: " << error << "\n";
        if (options_.headless) return 1;
        KeepWindowAfterFailedLoad(error);
    }

    const float frameTime = 1.0f / static_cast<float>(options_.fps);
    auto start = std::chrono::steady_clock::now();
    wallStart_ = std::chrono::duration<double>(start.time_since_epoch()).count();
    auto last = start;
    while (!engine_->quitRequested() && (options_.frames < 0 || frames_ < options_.frames)) {
        auto before = std::chrono::steady_clock::now();
        float realDelta = std::chrono::duration<float>(before - last).count();
        last = before;
        PumpWindowEvents();
        if (habits_ && habits_->paused() && !engine_->quitRequested()) {
            // Out of focus: no frames, no sound, until the player comes back.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            last = std::chrono::steady_clock::now();
            continue;
        }
        MaybeRequestScreenshot();
        if (stepsFixed) {
            const float step = NextFrameTime(frameTime);
            engine_->Frame(step, step);
        } else {
            const float step = std::min(realDelta > 0 ? realDelta : frameTime, 0.1f);
            if (recorder_) recorder_->AddFrameTime(step);
            // The replay steps exactly this frame, real time included.
            engine_->Frame(step, recorder_ ? step : realDelta);
        }
        auto after = std::chrono::steady_clock::now();
        report_.AddFrameTime(std::chrono::duration<double, std::milli>(after - before).count());
        ++frames_;
        if (habits_ && habits_->OnFrameKeys()) engine_->Quit();
        if (contentFailed_ && options_.headless) break;
        if (input_->scriptFailed()) {
            std::cerr << "cinderfairway: input script failed: " << input_->scriptFailure() << "\n";
            scriptFailed_ = true;
            break;
        }
        // The wave writer mixes in real time: a headless run keeps pace so that
        // the file holds what each frame played.
        if (!options_.headless || !options_.audioOutFile.empty()) {
            auto target = before + std::chrono::duration<double>(frameTime);
            if (target > after) std::this_thread::sleep_until(target);
        }
    }
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A copy made at a branch ends here: its threads stayed behind, so there
    // is nothing it could save or join.
    if (branch_ && branch_->isCopy()) _exit(scriptFailed_ || contentFailed_ ? 1 : 0);
    engine_->SendApplicationQuit();
    // Answers still on their way are dropped; writes already made are finished.
    platform::GamesService::Shutdown();
    if (habits_) habits_->Remember();
    // The window's state joins what the game wrote on its way out; closing the store when the program
    // ends writes it all to disk.
    if (platform::PlayerPrefs::IsOpen()) platform::PlayerPrefs::Save();
    if (!WriteRecording(&error)) {
        std::cerr << "cinderfairway: " << error << "\n";
        return 1;
    }
    if (!options_.screenshotFile.empty() && !screenshotTaken_) {
        std::cerr << "cinderfairway: could not write the screenshot " << options_.screenshotFile << "\n";
        return 1;
    }
    if (!Finish(&error)) {
        std::cerr << "cinderfairway: " << error << "\n";
        return 1;
    }
    return scriptFailed_ || contentFailed_ ? 1 : 0;
}

void Program::ListenForContentErrors() {
    platform::ContentErrors::SetSinks(
        [this](const std::string& message) {
            std::cerr << "cinderfairway: " << message << "\n";
            contentFailed_ = true;
            if (!options_.headless) LoadFailureScreen::Show(message);
        },
        [](const std::string& message) { std::cerr << "cinderfairway: warning: " << message << "\n"; });
}

void Program::KeepWindowAfterFailedLoad(const std::string& error) {
    // The player sees the fault over the start-up scene (or an empty one when
    // that is what failed) and closes the window; the exit status says it failed.
    contentFailed_ = true;
    if (!options_.scene.empty() && options_.scene != kStartScene) {
        Log::SetConsole(false);
        platform::SceneManager::LoadSceneNow(kStartScene);
        Log::SetConsole(true);
    }
    LoadFailureScreen::Show(error);
}

int Program::RunCheck() {
    // Reads the content only: no window, no sound card, no saves.
    Application::SetHeadless(true);
    Application::SetAssetsDir(options_.assetsDir.empty() ? DefaultAssetsDir() : options_.assetsDir);
    Application::SetSoundDir(DefaultSoundDir());
    if (!std::filesystem::is_directory(Application::assetsDir())) {
        std::cerr << "cinderfairway: no assets folder at " << Application::assetsDir() << "\n";
        return 2;
    }
    Log::SetConsole(false);
    engine_ = std::make_unique<platform::Engine>();
    SceneChecker checker;
    std::vector<std::string> findings = checker.Check(options_.checkScenes);
    for (const std::string& f : findings) std::cout << f << "\n";
    std::cout << "checked " << checker.scenesChecked() << " scenes and " << checker.prefabsChecked() << " prefabs: "
              << findings.size() << (findings.size() == 1 ? " fault" : " faults") << "\n";
    return findings.empty() ? 0 : 1;
}

bool Program::Finish(std::string* error) {
    if (options_.reportFile.empty()) return true;
    auto report = report_.Build(engine_->sceneName(), frames_, platform::Time::time(), wallSeconds_);
    return RunReport::Write(options_.reportFile, report, error);
}
