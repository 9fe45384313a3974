#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/RunReport.h"
#include "platform/render/WindowHabits.h"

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

    CommandLine options_;
    std::unique_ptr<platform::Engine> engine_;
    platform::RenderSystem* render_ = nullptr;
    platform::InputSystem* input_ = nullptr;
    std::unique_ptr<platform::CanvasLayer> canvasLayer_;
    std::unique_ptr<platform::WindowHabits> habits_;
    RunReport report_;
    bool screenshotTaken_ = false;
    bool scriptFailed_ = false;
    bool contentFailed_ = false;
    int frames_ = 0;
    double wallSeconds_ = 0.0;
};
