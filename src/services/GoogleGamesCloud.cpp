/*
 * Mirrors the progress as one JSON record in a saved game. A load opens the save, reads its bytes,
 * parses them and merges them into the local preferences; a save opens it again and commits text
 * built from the preferences. Both work through asynchronous answers, so a sync's callbacks wait
 * in `finishedSync` and `cloudSyncChange` until the load ends. The reset counter is shared by all
 * instances and ties a load to the progress it was started for. Failed loads call Finished too,
 * because start-up waits for it.
 */
#include "services/GoogleGamesCloud.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/services/GamesService.h"
#include "services/CloudProgress.h"

namespace com::quillonstudio::cloud::sync {

using platform::GamesService;
using platform::SavedGameMetadata;
using QuillonStudio::Debug::Log;

std::string GoogleGamesCloud::SceneScores::ToJson() const {
    // The ordered type keeps insertion order, so sceneScore is written before lastLevel; the plain
    // json type would sort the keys.
    nlohmann::ordered_json j;
    j["sceneScore"] = sceneScore;
    j["lastLevel"] = lastLevel;
    return j.dump();
}

std::optional<GoogleGamesCloud::SceneScores> GoogleGamesCloud::SceneScores::FromJson(const std::string& text) {
    // Parses without exceptions: bad text yields a discarded value, which the next line turns into
    // an empty result. A missing field keeps its default, so {} is accepted as no scores and last
    // level 0, while a field of the wrong type rejects the whole record.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    SceneScores scores;
    if (j.contains("sceneScore")) {
        if (!j["sceneScore"].is_array()) return std::nullopt;
        for (const auto& v : j["sceneScore"]) {
            if (!v.is_number_integer()) return std::nullopt;
            scores.sceneScore.push_back(v.get<int32_t>());
        }
    }
    if (j.contains("lastLevel")) {
        if (!j["lastLevel"].is_number_integer()) return std::nullopt;
        scores.lastLevel = j["lastLevel"].get<int32_t>();
    }
    return scores;
}

std::string GoogleGamesCloud::BuildSaveText() {
    SceneScores record;
    for (int score : CloudProgress::Scores()) record.sceneScore.push_back(score);
    record.lastLevel = CloudProgress::LastLevel();
    return record.ToJson();
}

bool GoogleGamesCloud::LoggedIn() {
    return GamesService::IsActive() && GamesService::IsAuthenticated() && GamesService::HasSavedGameClient();
}

// The callback is not cleared, so it can run again, for example when a later score sync ends; it
// must tolerate repeats.
void GoogleGamesCloud::Finished() {
    if (finishedSync) finishedSync();
}

void GoogleGamesCloud::syncAllData(SyncAction finished, SyncAction change) {
    if (!GamesService::IsAuthenticated()) {
        if (finished) finished();
        return;
    }
    // Set before the load starts, because a load that cannot run calls Finished before
    // syncLevelScore returns.
    finishedSync = std::move(finished);
    cloudSyncChange = change;
    syncLevelScore(std::move(change));
}

void GoogleGamesCloud::syncLevelScore(SyncAction change) {
    if (!GamesService::IsAuthenticated()) {
        Finished();
        return;
    }
    cloudSyncChange = std::move(change);
    LoadFromCloud();
}

void GoogleGamesCloud::LoadFromCloud() {
    if (!LoggedIn()) {
        Log::D("LoadFromCloud NOT LOGED IN !!! ");
        Finished();
        return;
    }
    // Remembered now and compared when the answer arrives: a load started at 0 is dropped if a
    // reset has raised the counter to 1 meanwhile.
    uint64_t generation = resetGeneration_;
    GamesService::OpenWithAutomaticConflictResolution(
        m_saveName, owner_, [this, generation](const std::string& status, const SavedGameMetadata& game) {
            if (status != GamesService::kSuccess) {
                Log::W("Error opening game: " + status);
                // Start-up must not wait for a load that has ended.
                Finished();
                return;
            }
            GamesService::ReadBinaryData(
                game, owner_,
                [this, generation](const std::string& readStatus, const std::optional<std::vector<uint8_t>>& data) {
                    if (readStatus != GamesService::kSuccess) {
                        Log::W("Error reading game: " + readStatus);
                        Finished();
                        return;
                    }
                    ProcessCloudData(data, generation);
                });
        });
}

void GoogleGamesCloud::ProcessCloudData(const std::optional<std::vector<uint8_t>>& data, uint64_t generation) {
    // Absent data ends the load without a save, unlike empty data, which MergeText answers by
    // uploading the local progress.
    if (!data) {
        Log::D("No data saved to the cloud yet...");
        Finished();
        return;
    }
    MergeText(std::string(data->begin(), data->end()), generation);
}

void GoogleGamesCloud::MergeText(const std::string& text, uint64_t generation) {
    if (generation != resetGeneration_) {
        // The progress was reset while this load was on its way.
        Log::D("cloud data from before the progress reset ignored");
        Finished();
        return;
    }
    if (text.empty()) {
        SaveToCloud();
        Finished();
        return;
    }
    std::optional<SceneScores> cloud = SceneScores::FromJson(text);
    if (!cloud) {
        Log::W("Error reading game: the saved data is not a score record");
        Finished();
        return;
    }
    // A shorter cloud list (written with fewer levels) counts as 0 for the
    // rest; entries past the level list are ignored.
    for (int i = 0; i < CloudProgress::LevelCount(); ++i) {
        // With a cloud list of [2, 0] and local scores 3, 4 and 0, the cloud 2 replaces the 3, the
        // cloud 0 leaves the 4, and the third level counts as cloud 0 and stays 0.
        int c = i < static_cast<int>(cloud->sceneScore.size()) ? cloud->sceneScore[static_cast<size_t>(i)] : 0;
        if (CloudProgress::CloudIsBetter(c, CloudProgress::Score(i))) CloudProgress::StoreScore(i, c);
    }
    // Comes after the score loop, so that the state saved back already holds the merged scores.
    if (cloud->lastLevel >= 0 && cloud->lastLevel < CloudProgress::LevelCount()) {
        // The write tells the manager, which saves the merged state back.
        CloudProgress::StoreLastLevel(cloud->lastLevel);
    } else {
        Log::W("cloud lastLevel " + std::to_string(cloud->lastLevel) + " is not a level; the local one stays");
        SaveToCloud();
    }
    Finished();
    if (cloudSyncChange) cloudSyncChange();
}

void GoogleGamesCloud::setLastLevel() {
    SaveToCloud();
}

void GoogleGamesCloud::sendAllLevelsToCloud() {
    ++resetGeneration_;
    SaveToCloud();
}

void GoogleGamesCloud::SaveToCloud() {
    if (!LoggedIn()) {
        Log::D("SaveToCloud NOT LOGED IN !!! ");
        Finished();
        return;
    }
    GamesService::OpenWithAutomaticConflictResolution(
        m_saveName, owner_, [this](const std::string& status, const SavedGameMetadata& game) {
            if (status != GamesService::kSuccess) {
                Log::W("Error opening game: " + status);
                return;
            }
            // Built only once the save has opened, so the commit carries the progress of this
            // moment, not that of the request.
            std::string text = BuildSaveText();
            GamesService::CommitUpdate(game, {}, std::vector<uint8_t>(text.begin(), text.end()), owner_,
                                       [](const std::string& commitStatus, const SavedGameMetadata& written) {
                                           if (commitStatus == GamesService::kSuccess) {
                                               Log::D("Game " + written.description + " written");
                                           } else {
                                               Log::W("Error saving game: " + commitStatus);
                                           }
                                       });
        });
}

}  // namespace com::quillonstudio::cloud::sync
