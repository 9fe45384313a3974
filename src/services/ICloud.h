#pragma once

#include <string>
#include <vector>

#include "services/CloudSyncInterface.h"

namespace platform {
class Object;
}

namespace com::quillonstudio::cloud::sync {

// The key-value backend: "level" + index holds a level's best score, "last_lvl"
// the last played level. The cloud store answers asynchronously, so each
// operation reads what it needs in one request and acts on the answer.
class ICloud : public CloudSyncInterface {
public:
    explicit ICloud(const platform::Object* owner = nullptr) : owner_(owner) {}

    void syncAllData(SyncAction finished, SyncAction cloudSyncChange) override;
    void setLastLevel() override;
    void sendAllLevelsToCloud() override;
    void syncLevelScore(SyncAction cloudSyncChange) override;

    static std::string LevelKey(int index) { return "level" + std::to_string(index); }
    static constexpr const char* kLastLevelKey = "last_lvl";

private:
    // Merges the cloud scores both ways; `then` runs after (also on failure).
    void MergeScores(SyncAction then);

    const platform::Object* owner_;
};

}  // namespace com::quillonstudio::cloud::sync
