#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/RunReport.h"

namespace platform {
class Engine;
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
    void AddSystems();
    bool LoadFirstScene(std::string* error);
    bool Finish(std::string* error);

    CommandLine options_;
    std::unique_ptr<platform::Engine> engine_;
    RunReport report_;
    int frames_ = 0;
    double wallSeconds_ = 0.0;
};
