#pragma once

#include <cstdint>
#include <string>

namespace platform {

// What the games service knows about one saved game. `commit` is the version
// the handle was opened at (0: the game has never been written); a read or a
// commit through this handle refers to that version.
struct SavedGameMetadata {
    std::string name;
    bool isOpen = false;
    int64_t commit = 0;
    // Seconds of play the owner recorded with the version.
    double totalTimePlayed = 0.0;
    std::string description;
};

}  // namespace platform
