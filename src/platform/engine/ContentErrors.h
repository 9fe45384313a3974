#pragma once

#include <functional>
#include <string>

namespace platform {

// Faults in the authored content found while the game runs: a scene that will
// not load, an empty level list, a hole the list names but the files lack.
// The program decides what the player sees (a headless run
// stops with the message, a window shows it over the scene that stays).
class ContentErrors {
public:
    using Sink = std::function<void(const std::string&)>;

    // A fault: the content cannot be played as authored.
    static void Report(const std::string& message);
    // Something was put right on the way (a hole number clamped); each text once per run.
    static void Warn(const std::string& message);

    // Who hears about them instead of the log; empty sinks: the log.
    static void SetSinks(Sink errors, Sink warnings);
    // Forgets which warnings were given (tests).
    static void ResetWarnings();
};

}  // namespace platform
