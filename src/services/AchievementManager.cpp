/*
 * Signs in to the games service, takes over what the account has already unlocked and reports new
 * achievements. Start begins the sign-in; its success starts the cloud sync and the achievement
 * load, while a failure releases the start-up wait. Reports go out through SendAchievement, and
 * `completedAchievements` grows only through Confirm, once the service has answered. That list
 * decides which later triggers are still sent.
 */
#include "services/AchievementManager.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/services/GamesService.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"
#include "services/CloudSyncManager.h"
#include "services/GPGSIds.h"

using com::quillonstudio::cloud::sync::CloudSyncManager;
using platform::GamesService;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(AchievementManager);

namespace {

using ID = AchievementManager::AchievementID;

constexpr const char* kNames[] = {"FirstHole", "FirstHazard",    "FirstPar",         "Par5",       "Par10",
                                  "Par15",     "Par20",          "Par25",            "Par29",      "CowsBack",
                                  "SecretBasement", "ButtonHitBarrels", "BasketBall", "BreaksSpines"};

// Indexed by AchievementID, like the names above: position 3 is Par5 in both. A new enumerator
// needs an entry at the same position in each table, and COUNT must grow with it, since the loops
// and range checks rely on it.
constexpr const char* kIds[] = {GPGSIds::achievement_first_hole,       GPGSIds::achievement_no_worries_it_happens,
                                GPGSIds::achievement_1st_par,          GPGSIds::achievement_5th_par,
                                GPGSIds::achievement_10th_par,         GPGSIds::achievement_15th_par,
                                GPGSIds::achievement_20th_par,         GPGSIds::achievement_25th_par,
                                GPGSIds::achievement_29th_par,         GPGSIds::achievement_moo,
                                GPGSIds::achievement_only_art_remains, GPGSIds::achievement_sisyphus,
                                GPGSIds::achievement_hoop,             GPGSIds::achievement_overrated_artist};

constexpr int kCount = static_cast<int>(ID::COUNT);

}  // namespace

void AchievementManager::Awake() {
    completedAchievements.clear();
    if (instance && !IsInstance()) {
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    platform::DontDestroyOnLoad(gameObject());
}

void AchievementManager::Start() {
    // Should Start still reach a duplicate, it must not sign in a second time.
    if (IsInstance()) SignIn();
}

void AchievementManager::OnDestroy() {
    if (IsInstance()) instance.Reset();
}

void AchievementManager::EndStartupSyncWithoutCloud() {
    // PreLoadScene polls this flag before it opens the menu. Without this line a failed sign-in
    // could hold start-up until its 10-second timeout.
    if (CloudSyncManager::instance) CloudSyncManager::instance->dataInSync = true;
}

void AchievementManager::SignIn() {
    std::string status = GamesService::Initialize(true);
    if (status != GamesService::kSuccess) {
        // The service could not be set up: play without it.
        Log::W("games service not available: " + status);
        EndStartupSyncWithoutCloud();
        return;
    }
    GamesService::Authenticate(this, [this](bool success) { OnSignedIn(success); });
}

void AchievementManager::OnSignedIn(bool success) {
    if (!success || !GamesService::IsAuthenticated()) {
        Log::W("games service sign-in failed");
        EndStartupSyncWithoutCloud();
        return;
    }
    // Unlike the failure paths, this one does not set `dataInSync` itself. The sync is requested
    // whether or not the achievements load afterwards.
    if (CloudSyncManager::instance) {
        CloudSyncManager::instance->SyncData();
    }
    GamesService::LoadAchievements(
        this, [this](const std::string& status, const std::optional<std::vector<std::string>>& ids) {
            if (status != GamesService::kSuccess) {
                Log::W("Error loading achievements: " + status);
                return;
            }
            // The list is optional even when the status is success; without one, nothing is
            // adopted.
            if (ids) AdoptUnlocked(*ids);
        });
}

void AchievementManager::AdoptUnlocked(const std::vector<std::string>& ids) {
    // Walks the game's own table, so identifiers from the service that the game does not know are
    // ignored.
    for (int i = 0; i < kCount; ++i)
        if (std::find(ids.begin(), ids.end(), kIds[i]) != ids.end()) Confirm(static_cast<ID>(i));
}

void AchievementManager::Confirm(AchievementID id) {
    // Keeps each achievement in the list once, even when it is both reported in this run and
    // returned by the load.
    if (!IsTaskCompleted(id)) completedAchievements.push_back(id);
}

void AchievementManager::TryToTriggerAchievement(AchievementID id) {
    SendAchievement(id);
}

void AchievementManager::SendAchievement(AchievementID id) {
    // Only confirmed achievements are skipped. Two triggers before the service answers both send a
    // report, and Confirm still records one entry.
    if (IsTaskCompleted(id)) return;
    GamesService::ReportProgress(AndroidConvertToId(id), 100.0, this, [this, id](bool success) {
        // A failed report records nothing: the next trigger tries again.
        if (success) Confirm(id);
    });
}

int AchievementManager::LevelsAtOrUnderPar() {
    if (!SceneSwitcher::instance) return 0;
    int count = 0;
    for (const SceneListItem& item : SceneSwitcher::instance->GetSceneListItems()) {
        int s = GamePrefManager::GetSceneScore(item.fileName);
        // The lower bound leaves out holes without a score, which would otherwise pass as under
        // par. On a par of 3, scores 1 to 3 count; 0 and 4 do not.
        if (s >= 1 && s <= item.pair) ++count;
    }
    return count;
}

void AchievementManager::TryTrigerInHoleAchievements() {
    SendAchievement(ID::FirstHole);
    int count = LevelsAtOrUnderPar();
    int next = static_cast<int>(ID::FirstPar);
    // Thresholds rise in step with the enumerators from FirstPar to Par29, so the first one missed
    // ends the walk. A count of 12 meets 1, 6 and 11, sends FirstPar, Par5 and Par10, and stops at
    // 16. Earlier ones are offered again each time, which retries failed reports.
    for (int threshold : kParThresholds) {
        if (count < threshold) return;
        SendAchievement(static_cast<ID>(next++));
    }
}

bool AchievementManager::IsTaskCompleted(AchievementID id) const {
    return std::find(completedAchievements.begin(), completedAchievements.end(), id) != completedAchievements.end();
}

void AchievementManager::OpenAchievements() {
    GamesService::ShowAchievementsUI();
}

void AchievementManager::ShowAchievements() {
    GamesService::ShowAchievementsUI();
}

std::string AchievementManager::AndroidConvertToId(AchievementID id) {
    int i = static_cast<int>(id);
    // The test can start at 1 because value 0 yields the first identifier either way.
    return i >= 1 && i < kCount ? kIds[i] : kIds[0];
}

std::string AchievementManager::Name(AchievementID id) {
    int i = static_cast<int>(id);
    return i >= 0 && i < kCount ? kNames[i] : "";
}

void AchievementManager::Report(nlohmann::json& state) const {
    if (!IsInstance()) return;
    nlohmann::json names = nlohmann::json::array();
    for (ID id : completedAchievements) names.push_back(Name(id));
    // Adds to the "services" object by reference, so entries already there under other keys are
    // kept.
    nlohmann::json& s = state["services"];
    s["signedIn"] = GamesService::IsAuthenticated();
    s["completedAchievements"] = names;
}
