#pragma once

#include <memory>
#include <string>

#include "app/BranchServer.h"
#include "app/CommandLine.h"
#include "app/RunReport.h"
#include "platform/render/WindowHabits.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptRecorder.h"

namespace platform {
class Engine;
class RenderSystem;
class InputSystem;
class CanvasLayer;
}

// The whole program: sets up paths and subsystems, loads the first scene,
// runs the frame loop and writes the report. Exit codes: 0 fine, 1 a scene or
// run failed, 2 bad command line.
class Program {
public:
    explicit Program(CommandLine options);
    ~Program();
    int Run();

    static constexpr const char* kStartScene = "Start";

private:
    bool SetUpPaths(std::string* error);
    bool AddSystems(std::string* error);
    void PumpWindowEvents();
    void MaybeRequestScreenshot();
    int ScreenshotFrame() const;
    bool LoadFirstScene(std::string* error);
    bool Finish(std::string* error);
    // Faults in the content found during the run: headless runs stop, a window shows them.
    void ListenForContentErrors();
    void KeepWindowAfterFailedLoad(const std::string& error);
    int RunCheck();
    // A replay's own settings (seed, scene, level, frame timing) fill in what
    // the command line left open.
    bool ReadScriptSettings(std::string* error);
    void Seed();
    float NextFrameTime(float fixed) const;
    bool WriteReport(const std::string& path, std::string* error);
    bool WriteRecording(std::string* error);

    CommandLine options_;
    std::unique_ptr<platform::Engine> engine_;
    platform::RenderSystem* render_ = nullptr;
    platform::InputSystem* input_ = nullptr;
    std::unique_ptr<platform::CanvasLayer> canvasLayer_;
    std::unique_ptr<platform::WindowHabits> habits_;
    RunReport report_;
    platform::InputScript::RunSettings scriptSettings_;
    platform::InputScript::RunSettings runSettings_;  // what a recording of this run needs
    std::unique_ptr<platform::InputScriptRecorder> recorder_;
    std::unique_ptr<BranchServer> branch_;
    bool screenshotTaken_ = false;
    bool scriptFailed_ = false;
    bool contentFailed_ = false;
    int frames_ = 0;
    double wallSeconds_ = 0.0;
    double wallStart_ = 0.0;
};
