/*
 * Runs the callbacks synchronously, before the call returns, with `finished` ahead of
 * `cloudSyncChange`; empty callbacks are skipped.
 */
#include "services/EmptyCloud.h"

#include "platform/log/Log.h"

namespace com::quillonstudio::cloud::sync {

using QuillonStudio::Debug::Log;

void EmptyCloud::syncAllData(SyncAction finished, SyncAction cloudSyncChange) {
    Log::D("EmptyCloud: syncAllData");
    if (finished) finished();
    if (cloudSyncChange) cloudSyncChange();
}

void EmptyCloud::syncLevelScore(SyncAction cloudSyncChange) {
    if (cloudSyncChange) cloudSyncChange();
}

}  // namespace com::quillonstudio::cloud::sync
