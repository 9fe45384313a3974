#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "services/CloudSyncChangeEvent.h"
#include "services/CloudSyncInterface.h"

namespace com::quillonstudio::cloud::sync {

// The front end of cloud sync: one per process, made by the start-up scene,
// kept across scene loads. A later duplicate stays inert. Every operation but
// SetAsSynced does nothing (or only marks the data in sync) while cloud sync
// is switched off in the settings.
class CloudSyncManager : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(CloudSyncManager)
public:
    static inline platform::Ref<CloudSyncManager> instance;

    // False until the start-up sync has ended (or was skipped).
    bool dataInSync = false;
    CloudSyncChangeEvent onCouldSyncedChange;
    std::unique_ptr<CloudSyncInterface> cloudSync;

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    void Report(nlohmann::json& state) const override;

    void SyncData();
    void SyncLevelScore();
    void SetLastLevel(int level);
    void SetAllLevesToCloud();
    void SetAsSynced();

private:
    bool IsInstance() const { return instance.get() == this; }
};

}  // namespace com::quillonstudio::cloud::sync
