#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/SavedGameMetadata.h"
#include "platform/services/SavedGameMetadataUpdate.h"

struct sqlite3;

namespace platform {

// The account of the local games service: one SQLite file
// (`games-service.sqlite`) in the service dir holding saved-game versions,
// unlocked achievements and key-value integers. Several processes may use one
// file at once (WAL, a busy timeout, every change in its own immediate
// transaction); every commit is on disk when it returns. One store is one
// connection: use it from one thread.
class GamesServiceStore {
public:
    static constexpr const char* kFileName = "games-service.sqlite";
    static constexpr const char* kSuccess = "success";

    GamesServiceStore() = default;
    ~GamesServiceStore();
    GamesServiceStore(const GamesServiceStore&) = delete;
    GamesServiceStore& operator=(const GamesServiceStore&) = delete;

    // Opens or creates the file in `dir`; false with `error` set when it cannot.
    bool Open(const std::string& dir, std::string* error);
    bool isOpen() const { return db_ != nullptr; }

    // Opens a saved game by name. When devices committed against the same
    // version, the version with the longest played time wins (a tie goes to the
    // newer commit) and becomes the only current one.
    std::pair<std::string, SavedGameMetadata> OpenSavedGame(const std::string& name);
    // The bytes of the version `game` was opened at; empty for a new game.
    std::pair<std::string, std::vector<uint8_t>> Read(const SavedGameMetadata& game);
    // Writes a new version on top of the one `game` was opened at.
    std::pair<std::string, SavedGameMetadata> Commit(const SavedGameMetadata& game,
                                                     const SavedGameMetadataUpdate& update,
                                                     const std::vector<uint8_t>& bytes);

    std::string Unlock(const std::string& achievementId);
    // Unlocked achievement identifiers, oldest first.
    std::pair<std::string, std::vector<std::string>> ListUnlocked();

    // Integers by key, 0 for a key never set.
    std::pair<std::string, std::vector<int>> GetInts(const std::vector<std::string>& keys);
    std::string SetInts(const std::vector<std::pair<std::string, int>>& values);

    // Number of versions ever written under `name` (tests, report).
    int VersionCount(const std::string& name);

private:
    bool Exec(const char* sql);
    std::string Failure();
    sqlite3* db_ = nullptr;
};

}  // namespace platform
