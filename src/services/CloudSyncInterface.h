#pragma once

#include <functional>

namespace com::quillonstudio::cloud::sync {

// An action without arguments; an empty one is absent.
using SyncAction = std::function<void()>;

// A place the player's progress is mirrored to. `finished` reports that a sync
// has ended (so that start-up can go on); `cloudSyncChange` that it may have
// changed the local scores.
class CloudSyncInterface {
public:
    virtual ~CloudSyncInterface() = default;
    virtual void syncAllData(SyncAction finished, SyncAction cloudSyncChange) = 0;
    // Uploads the stored last level (the backend reads it from the preferences).
    virtual void setLastLevel() = 0;
    virtual void sendAllLevelsToCloud() = 0;
    virtual void syncLevelScore(SyncAction cloudSyncChange) = 0;
};

}  // namespace com::quillonstudio::cloud::sync
