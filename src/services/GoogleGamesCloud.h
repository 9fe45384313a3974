#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/SavedGameMetadata.h"
#include "services/CloudSyncInterface.h"

namespace platform {
class Object;
}

namespace com::quillonstudio::cloud::sync {

// The saved-game backend: the progress lives in the games service's saved
// game "CINDERSAVE" as compact UTF-8 JSON, merged into the local scores on
// every load (fewer strokes win, a cloud 0 never replaces anything).
class GoogleGamesCloud : public CloudSyncInterface {
public:
    // The saved record: one best score per included level in level-list
    // order (0 = not finished) and the last played level.
    struct SceneScores {
        std::vector<int32_t> sceneScore;
        int32_t lastLevel = 0;

        // Exactly {"sceneScore":[...],"lastLevel":n}.
        std::string ToJson() const;
        // Empty when the text is not such a record.
        static std::optional<SceneScores> FromJson(const std::string& text);
    };

    static constexpr const char* m_saveName = "CINDERSAVE";

    // Answers are dropped once `owner` (the cloud-sync manager) is gone.
    explicit GoogleGamesCloud(const platform::Object* owner = nullptr) : owner_(owner) {}

    void syncAllData(SyncAction finished, SyncAction cloudSyncChange) override;
    void setLastLevel() override;
    // Overwrites the cloud copy with the local progress (after a reset).
    void sendAllLevelsToCloud() override;
    void syncLevelScore(SyncAction cloudSyncChange) override;

    SyncAction finishedSync;
    SyncAction cloudSyncChange;

    // The merge of a saved text into the preferences (the read's answer).
    void ProcessCloudData(const std::optional<std::vector<uint8_t>>& data, uint64_t resetGeneration);
    // The save text of the current local progress.
    static std::string BuildSaveText();

private:
    static bool LoggedIn();
    void LoadFromCloud();
    void SaveToCloud();
    void MergeText(const std::string& text, uint64_t resetGeneration);
    void Finished();

    const platform::Object* owner_;
    // Counts progress resets, so that a load started before one does not bring
    // the old scores back.
    static inline uint64_t resetGeneration_ = 0;
};

}  // namespace com::quillonstudio::cloud::sync
