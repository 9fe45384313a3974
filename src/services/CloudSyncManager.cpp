/*
 * Passes sync requests to one backend and tracks whether the start-up sync has ended. Awake must
 * run first, as it creates the backend; a duplicate has none, so its requests stop at the null
 * check. Change subscribers are captured when a request starts, not when it ends.
 */
#include "services/CloudSyncManager.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/services/GamesService.h"
#include "progression/GamePrefManager.h"
#include "services/GoogleGamesCloud.h"
#include "services/QuillonAndroidNativeTools.h"

CF_REGISTER_COMPONENT(com::quillonstudio::cloud::sync::CloudSyncManager);

namespace com::quillonstudio::cloud::sync {

void CloudSyncManager::Awake() {
    if (instance) return;
    instance = this;
    platform::DontDestroyOnLoad(gameObject());
    dataInSync = false;
    cloudSync = std::make_unique<GoogleGamesCloud>(this);
}

void CloudSyncManager::OnDestroy() {
    if (IsInstance()) instance.Reset();
}

void CloudSyncManager::SyncData() {
    if (!GamePrefManager::iCloudEnabled()) {
        // Marked as synced although nothing ran, so that whoever waits for the flag is not held
        // up.
        dataInSync = true;
        return;
    }
    if (!cloudSync) return;
    // The answer can arrive after this object is destroyed, so the callback holds a Ref and tests
    // it instead of using a bare `this`.
    platform::Ref<CloudSyncManager> self(this);
    cloudSync->syncAllData(
        [self] {
            if (self) self->SetAsSynced();
        },
        onCouldSyncedChange.Snapshot());
}

void CloudSyncManager::SyncLevelScore() {
    if (!GamePrefManager::iCloudEnabled() || !cloudSync) return;
    cloudSync->syncLevelScore(onCouldSyncedChange.Snapshot());
}

// The argument is unused: the backend reads the stored level, so it must be in the preferences
// before this call.
void CloudSyncManager::SetLastLevel(int) {
    if (!GamePrefManager::iCloudEnabled() || !cloudSync) return;
    cloudSync->setLastLevel();
}

void CloudSyncManager::SetAllLevesToCloud() {
    if (!GamePrefManager::iCloudEnabled() || !cloudSync) return;
    cloudSync->sendAllLevelsToCloud();
}

void CloudSyncManager::SetAsSynced() {
    dataInSync = true;
}

void CloudSyncManager::Report(nlohmann::json& state) const {
    if (!IsInstance()) return;
    platform::GamesServiceStats st = platform::GamesService::stats();
    nlohmann::json& s = state["services"];
    s["dataInSync"] = dataInSync;
    s["commits"] = st.commits;
    s["pendingAnswers"] = st.pending + st.droppedAtQuit;
    s["hungRequests"] = st.hung;
    s["ratingDialogsOpened"] = QuillonAndroidNativeTools::dialogsOpened();
}

}  // namespace com::quillonstudio::cloud::sync
