#pragma once

#include "services/CloudSyncInterface.h"

namespace com::quillonstudio::cloud::sync {

// A backend without cloud: every sync ends at once and nothing is stored.
class EmptyCloud : public CloudSyncInterface {
public:
    void syncAllData(SyncAction finished, SyncAction cloudSyncChange) override;
    void setLastLevel() override {}
    void sendAllLevelsToCloud() override {}
    void syncLevelScore(SyncAction cloudSyncChange) override;
};

}  // namespace com::quillonstudio::cloud::sync
