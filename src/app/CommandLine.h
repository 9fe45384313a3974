#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The program's flags. Parse() fills it or explains what was wrong.
struct CommandLine {
    bool help = false;
    bool headless = false;
    bool fullscreen = false;
    bool fullscreenGiven = false;
    std::string scene;
    int level = -1;
    int frames = -1;  // -1: run until the window closes
    int fps = 60;
    bool fpsGiven = false;  // --fps was on the command line (a replay's own rate gives way to it)
    std::optional<uint64_t> seed;
    // --check [SCENE...]: load the content without running it and list every fault.
    bool check = false;
    std::vector<std::string> checkScenes;
    int width = 1280;
    int height = 720;
    // Whether --size was given (else the window opens at the size it had last time).
    bool sizeGiven = false;
    std::string assetsDir;
    std::string dataDir;
    std::string serviceDir;
    std::string cacheDir;
    float serviceLatency = 0.3f;
    std::string serviceFaults;
    bool gamesService = true;
    std::string reportFile;
    std::string logFile;
    std::string inputFile;
    std::string recordFile;
    std::string screenshotFile;
    int screenshotAt = -1;
    // The mixed sound of the run as a WAV file (in real time).
    std::string audioOutFile;
    // A socket to the autoplayer: the script's "branch" step serves forked
    // copies of the run from there (docs/autoplay.md). -1: none.
    int branchFd = -1;

    // False with a message in `error` for unknown flags and bad values.
    bool Parse(const std::vector<std::string>& args, std::string* error);
    static const char* Usage();
};
