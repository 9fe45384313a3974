#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

#include "Shot.h"

// Plays a line of shots in a fresh headless game process (its own data folder,
// its own script) and reads where the ball ended up. The game's runs are
// deterministic, so a line always gives the same outcome. Safe to call from
// several threads at once.
class GameRunner {
public:
    struct Settings {
        std::string game;    // the game binary
        std::string assets;  // empty: the game's default
        std::string scene;
        unsigned seed = 1;
        std::filesystem::path workDir;
    };

    explicit GameRunner(Settings settings) : settings_(std::move(settings)) {}

    // All shots of `line`, then the report once the last stroke has ended
    // (for an empty line: once the first shot could be taken).
    Outcome Play(const Line& line) const;
    const Settings& settings() const { return settings_; }

    // The input script that plays `line` and nothing else (the autoplayer's output).
    static std::string ShotsScript(const Line& line, unsigned seed, const std::string& comment);

    // A headless game that plays `prefix` in `dir` up to the next shot and
    // there serves branches on the socket `fd` (docs/autoplay.md), for lines
    // of `lineShots` shots (the run's frame budget is theirs); its pid, or -1
    // with a message.
    pid_t StartBranchServer(const std::filesystem::path& dir, const Line& prefix, size_t lineShots, int fd,
                            std::string* error) const;
    // The steps a branch plays for the rest of a line: its shots, the wait for
    // the last one's end and the report `reportName` (beside the server's script).
    static std::string BranchSteps(const Line& rest, const std::string& reportName);
    // What a run left: its exit status, its report and its error text.
    static Outcome ReadOutcome(int status, const std::filesystem::path& report, const std::filesystem::path& errors);
    // Frames a run of a line of `shots` strokes may take.
    static int FrameBudget(size_t shots);
    std::filesystem::path NewRunDir() const;

private:
    // The game with the run's own arguments plus `extra`; -1 with a message.
    pid_t SpawnGame(const std::filesystem::path& dir, int frames, const std::vector<std::string>& extra, int passFd,
                    std::string* error) const;
    bool Spawn(const std::filesystem::path& dir, int frames, std::string* error) const;

    Settings settings_;
    mutable std::atomic<unsigned long> next_{0};
};
