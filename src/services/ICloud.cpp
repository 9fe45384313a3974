/*
 * Syncs the progress as single integers in a key-value store. Scores are merged in both
 * directions: better cloud values are stored locally, while better local ones are collected and
 * uploaded in one request. The last level is taken from the cloud without a comparison. Answers
 * are handled in callbacks tied to `owner_`; a failed request is logged, and a waiting callback
 * still runs.
 */
#include "services/ICloud.h"

#include "platform/log/Log.h"
#include "platform/services/GamesService.h"
#include "services/CloudProgress.h"

namespace com::quillonstudio::cloud::sync {

using platform::GamesService;
using QuillonStudio::Debug::Log;

namespace {

// Can serve directly as an answer handler, as success logs nothing.
void LogFailure(const std::string& what, const std::string& status) {
    if (status != GamesService::kSuccess) Log::W("ICloud: " + what + " failed: " + status);
}

}  // namespace

void ICloud::MergeScores(SyncAction then) {
    std::vector<std::string> keys;
    for (int i = 0; i < CloudProgress::LevelCount(); ++i) keys.push_back(LevelKey(i));
    GamesService::GetInts(keys, owner_, [this, then](const std::string& status, const std::vector<int>& cloud) {
        if (status != GamesService::kSuccess) {
            LogFailure("reading the scores", status);
            if (then) then();
            return;
        }
        std::vector<std::pair<std::string, int>> uploads;
        for (int i = 0; i < CloudProgress::LevelCount() && i < static_cast<int>(cloud.size()); ++i) {
            int c = cloud[static_cast<size_t>(i)];
            int l = CloudProgress::Score(i);
            Log::D("level index " + std::to_string(i) + " online score " + std::to_string(c) + " local score " +
                   std::to_string(l));
            if (CloudProgress::CloudIsBetter(c, l)) {
                CloudProgress::StoreScore(i, c);
            } else if ((l > 0 && l < c) || (c <= 0 && l > 0)) {
                uploads.emplace_back(LevelKey(i), l);
            }
        }
        if (!uploads.empty())
            GamesService::SetInts(uploads, owner_, [](const std::string& s) { LogFailure("writing the scores", s); });
        if (then) then();
    });
}

void ICloud::syncLevelScore(SyncAction cloudSyncChange) {
    MergeScores(std::move(cloudSyncChange));
}

void ICloud::syncAllData(SyncAction finished, SyncAction cloudSyncChange) {
    // The scores and the last level are separate requests; `finished` waits only for the answer
    // about the last level.
    syncLevelScore(std::move(cloudSyncChange));
    GamesService::GetInts({kLastLevelKey}, owner_, [finished](const std::string& status, const std::vector<int>& v) {
        if (status == GamesService::kSuccess && v.size() == 1) {
            CloudProgress::StoreLastLevel(v[0]);
        } else {
            LogFailure("reading the last level", status);
        }
        if (finished) finished();
    });
}

void ICloud::setLastLevel() {
    GamesService::SetInts({{kLastLevelKey, CloudProgress::LastLevel()}}, owner_,
                          [](const std::string& s) { LogFailure("writing the last level", s); });
}

void ICloud::sendAllLevelsToCloud() {
    std::vector<std::pair<std::string, int>> values;
    // Zeros are sent too: after a reset, a cloud score left in place would beat the local 0 at the
    // next merge and come back.
    for (int i = 0; i < CloudProgress::LevelCount(); ++i) values.emplace_back(LevelKey(i), CloudProgress::Score(i));
    values.emplace_back(kLastLevelKey, CloudProgress::LastLevel());
    GamesService::SetInts(values, owner_, [](const std::string& s) { LogFailure("writing the progress", s); });
}

}  // namespace com::quillonstudio::cloud::sync
