#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/GamesServiceFaults.h"
#include "platform/services/SavedGameMetadata.h"
#include "platform/services/SavedGameMetadataUpdate.h"

namespace platform {

class Engine;
class Object;

// How the program sets up the local games service.
struct GamesServiceOptions {
    // The account's folder; empty: there is no account and init fails.
    std::string dir;
    // Seconds of unscaled game time before an answer arrives.
    float latency = 0.3f;
    // Off, init fails as a missing service would.
    bool enabled = true;
    GamesServiceFaults faults;
};

// What the pending requests look like (run report, tests).
struct GamesServiceStats {
    int pending = 0;  // sent, not yet answered (hung ones not counted)
    int hung = 0;     // told to hang: never answered
    int commits = 0;  // successful saved-game commits answered in this run
    int dropped = 0;  // answers dropped because their requester was gone
    int droppedAtQuit = 0;  // answers still on their way at Shutdown
};

// The client of the local games service, behaving like a remote one: every
// request answers through its callback on the main thread in a later frame,
// `latency` seconds of unscaled game time after it was made, in request order.
// Disk work runs on one worker thread; the frame that delivers an answer waits
// for its disk work if it is not done yet, so headless runs answer in the same
// frames on any machine. A request made with an `owner` is answered only while
// the owner is alive. Main thread only, except where said.
class GamesService {
public:
    static constexpr const char* kSuccess = "success";

    // Replaces the configuration and forgets the signed-in user and every
    // pending answer (a new run, or a test).
    static void Configure(GamesServiceOptions options);
    // Adds the system that delivers answers to the engine's frames.
    static void Install(Engine& engine);
    // Drops every pending answer and finishes the disk work already handed to
    // the worker (quit).
    static void Shutdown();
    // Before this process forks a copy of itself: waits until every disk job
    // handed to the worker is done (the worker idle, the account file holding
    // it all). Answers still come at their own frames.
    static void PrepareFork();
    // In the forked copy, which has no worker thread: the copied worker is let
    // go unjoined, and a new one, started when first needed, uses `dir` (a
    // copy of the service dir, so that copies never write each other's file).
    static void AfterFork(const std::string& dir);
    // Faults may change while running (tests).
    static GamesServiceFaults& faults();

    // Sets the service up (with or without saved games) and makes it the active
    // one, at once: "success" or why not. Touches no file; a service dir that
    // cannot be used shows in the answers to the requests.
    static std::string Initialize(bool enableSavedGames);
    // Whether a service is active (Initialize answered success).
    static bool IsActive();
    // The saved-game client exists once the service was set up with saved games.
    static bool HasSavedGameClient();
    // Signs the local user in (automatic: the account of the service dir).
    static void Authenticate(const Object* owner, std::function<void(bool)> done);
    static bool IsAuthenticated();

    // Opens the saved game `name`, reading the cache or the network and
    // keeping the version with the longest played time.
    static void OpenWithAutomaticConflictResolution(const std::string& name, const Object* owner,
                                                    std::function<void(const std::string&, const SavedGameMetadata&)> done);
    // The bytes of an opened saved game; absent when the service sent no data.
    static void ReadBinaryData(const SavedGameMetadata& game, const Object* owner,
                               std::function<void(const std::string&, const std::optional<std::vector<uint8_t>>&)> done);
    static void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                             std::vector<uint8_t> bytes, const Object* owner,
                             std::function<void(const std::string&, const SavedGameMetadata&)> done);

    // Reports an achievement's progress in percent; 100 unlocks it.
    static void ReportProgress(const std::string& achievementId, double progress, const Object* owner,
                               std::function<void(bool)> done);
    // The identifiers of the unlocked achievements; absent when the service sent no list.
    static void LoadAchievements(const Object* owner,
                                 std::function<void(const std::string&, const std::optional<std::vector<std::string>>&)> done);
    // Opens the service's own achievements screen (a modal overlay).
    static void ShowAchievementsUI();

    // The cloud key-value store: integers by key (0 when absent).
    static void GetInts(std::vector<std::string> keys, const Object* owner,
                        std::function<void(const std::string&, const std::vector<int>&)> done);
    static void SetInts(std::vector<std::pair<std::string, int>> values, const Object* owner,
                        std::function<void(const std::string&)> done);

    static GamesServiceStats stats();

    // Engine side: delivers the answers that are due (once per frame).
    static void DeliverDue();
};

}  // namespace platform
