#pragma once

#include <atomic>
#include <filesystem>
#include <string>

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

private:
    bool Spawn(const std::filesystem::path& dir, int frames, std::string* error) const;

    Settings settings_;
    mutable std::atomic<unsigned long> next_{0};
};
