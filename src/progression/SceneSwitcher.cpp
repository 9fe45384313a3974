/*
 * Turns the authored list into the playable one and moves the game between holes. Awake fills
 * `levels` and `activeSceneList`; LoadLevel then sets `currentLevelIndex`, the shared index by
 * which the score, ambience and next-hole methods find the current hole. A finished hole goes
 * through tryToWriteScore, which stores the result before the achievements and the rate-us value
 * are worked out from it.
 */
#include "progression/SceneSwitcher.h"

#include "platform/engine/ContentErrors.h"

#include "ending/EndSceneController.h"
#include "hole/SceneController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "progression/GamePrefManager.h"
#include "services/AchievementManager.h"
#include "services/AnayliticManager.h"
#include "services/CloudSyncManager.h"
#include "ui/InGameGui.h"

using platform::SceneManager;
using com::quillonstudio::cloud::sync::CloudSyncManager;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(SceneSwitcher);

void SceneSwitcher::Fields(platform::FieldVisitor& f) {
    f.Field("sceneList", sceneList);
}

void SceneSwitcher::Awake() {
    // The early return keeps a duplicate from subscribing to scene loads and from rebuilding the
    // static `levels` under the first switcher.
    if (instance) {
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    SceneManager::sceneLoaded().Add(this, &SceneSwitcher::OnSceneLoaded);
    BuildLevels();
    platform::DontDestroyOnLoad(gameObject());
}

// Both lists are filled in one pass, so one index serves both. With entries A, B (not included)
// and C, `levels` is {A, C} and C is hole 1, not 2. Without a scene list both stay empty and
// LoadLevel refuses every index.
void SceneSwitcher::BuildLevels() {
    levels.clear();
    activeSceneList.clear();
    if (!sceneList)
        return;
    for (const SceneListItem& item : sceneList->list) {
        if (!item.includeScene)
            continue;
        levels.push_back(item.fileName);
        activeSceneList.push_back(item);
    }
}

void SceneSwitcher::OnSceneLoaded(const std::string&) {}

void SceneSwitcher::OnDisable() {
    SceneManager::sceneLoaded().RemoveOwner(this);
}

void SceneSwitcher::OnDestroy() {
    SceneManager::sceneLoaded().RemoveOwner(this);
    // A duplicate being destroyed must not clear the reference to the surviving switcher.
    if (IsInstance())
        instance.Reset();
}

bool SceneSwitcher::CanLoadNext() const {
    // With 12 holes, index 10 gives 11 < 12 and may go on; index 11 gives 12 < 12 and may not.
    return currentLevelIndex + 1 < static_cast<int>(levels.size());
}

void SceneSwitcher::LoadNext() {
    if (!CanLoadNext())
        return;
    Log::D("LoadNext " + std::to_string(currentLevelIndex));
    LoadLevel(currentLevelIndex + 1);
}

void SceneSwitcher::LoadLevel(int level) {
    if (level < 0 || level >= static_cast<int>(levels.size())) {
        Log::E("LoadLevel: no level " + std::to_string(level));
        return;
    }
    const std::string& name = levels[static_cast<size_t>(level)];
    if (!SceneManager::CanLoadScene(name)) {
        platform::ContentErrors::Report("level list: hole " + std::to_string(level) + " names the scene '" + name +
                                        "', which does not exist");
        return;
    }
    // Set only after both checks, so a refused hole leaves the index and the stored last-played
    // hole as they were. It comes before the load request so that whatever the load sets off
    // already sees the new index.
    currentLevelIndex = level;
    SceneManager::LoadScene(name);
    GamePrefManager::SetLastPlayedLevel(level);
}

void SceneSwitcher::ReloadLevel() {
    if (InGameGui* gui = InGameGui::instance.get())
        gui->HideIngameMenu();
    // The scene's own controller does the reset, and the hole index does not change. An ordinary
    // hole is looked for first, then the ending; with neither, only the menu is hidden.
    if (SceneController* hole = platform::FindObjectOfType<SceneController>()) {
        hole->ResetLevel();
        return;
    }
    if (EndSceneController* ending = platform::FindObjectOfType<EndSceneController>())
        ending->ResetLevel();
}

void SceneSwitcher::LoadMenu() {
    // Until the game has its menu scene, the course starts over at the first hole.
    if (!SceneManager::CanLoadScene("Menu") && !levels.empty()) {
        LoadLevel(0);
        return;
    }
    SceneManager::LoadScene("Menu");
}

bool SceneSwitcher::isAlreadyFinishedCurrentLevel() const {
    if (currentLevelIndex < 0 || currentLevelIndex >= static_cast<int>(levels.size()))
        return false;
    // A score of 0 stands for no stored result.
    return GamePrefManager::GetSceneScore(levels[static_cast<size_t>(currentLevelIndex)]) != 0;
}

int SceneSwitcher::getLevelScore(const std::string& sceneName) const {
    return GamePrefManager::GetSceneScore(sceneName);
}

int SceneSwitcher::GetCurrentAthmos() const {
    if (!sceneList || currentLevelIndex < 0 || currentLevelIndex >= static_cast<int>(levels.size()))
        return SceneListItem::kLoadingAthmos;
    const std::string& current = levels[static_cast<size_t>(currentLevelIndex)];
    // Searched by name because the hole index counts included entries only: with A, B (not
    // included) and C, index 1 is C in `levels` but B in the authored list. If two entries name
    // the same scene, the first one's ambience is used.
    for (const SceneListItem& item : sceneList->list)
        if (item.fileName == current)
            return item.atmosSound;
    return SceneListItem::kLoadingAthmos;
}

void SceneSwitcher::tryToWriteScore(int score) {
    Log::D("tryToWriteScore 00");
    if (currentLevelIndex < 0 || currentLevelIndex >= static_cast<int>(levels.size())) {
        Log::E("tryToWriteScore: no level " + std::to_string(currentLevelIndex));
        return;
    }
    // Must come first: the achievements and WriteRateUsValue read the stored scores, and would
    // otherwise miss the hole just finished.
    GamePrefManager::SetSceneScore(levels[static_cast<size_t>(currentLevelIndex)], score);
    Log::D("tryToWriteScore 01");
    if (CloudSyncManager::instance)
        CloudSyncManager::instance->SyncData();
    Log::D("tryToWriteScore 02");
    if (AchievementManager::instance)
        AchievementManager::instance->TryTrigerInHoleAchievements();
    Log::D("tryToWriteScore 03");
    WriteRateUsValue(score);
    Log::D("tryToWriteScore 04");
}

// A list too short to hold the rate-us hole has no rate-us bookkeeping.
void SceneSwitcher::WriteRateUsValue(int score) {
    // Reading `levels[10]` below needs at least 11 holes. The second test guards the par lookup;
    // the caller has already ruled out a negative index.
    if (static_cast<int>(levels.size()) <= FIRST_LEVEL_RATE_US ||
        static_cast<int>(activeSceneList.size()) <= currentLevelIndex)
        return;
    // Nothing is written until the rate-us hole has a score. On its own first completion the score
    // is already stored, so this test lets it through.
    if (GamePrefManager::GetSceneScore(levels[FIRST_LEVEL_RATE_US]) == 0)
        return;
    // Strokes over par: 5 strokes on a par of 3 give 2, and 2 strokes give -1. The rate-us hole
    // itself counts as 0 whatever its score.
    int value = currentLevelIndex == FIRST_LEVEL_RATE_US
                    ? 0
                    : score - activeSceneList[static_cast<size_t>(currentLevelIndex)].pair;
    GamePrefManager::SetScoreForRateUs(value);
}

void SceneSwitcher::OnApplicationPause(bool paused) {
    if (!IsInstance())
        return;
    if (!paused) {
        Log::D("OnResume");
        // Every resume but the first re-syncs the scores.
        if (firstTimew)
            firstTimew = false;
        else if (CloudSyncManager::instance)
            CloudSyncManager::instance->SyncLevelScore();
    }
    // Sent both ways: `paused` is true on leaving and false on return. The time is cut to whole
    // seconds.
    AnayliticManager::ReportGameLeave(paused, static_cast<int>(platform::Time::realtimeSinceStartup()));
}

void SceneSwitcher::Report(nlohmann::json& state) const {
    if (!IsInstance()) return;
    nlohmann::json scores = nlohmann::json::object();
    // Keyed by scene name, so entries that share a scene share one value.
    for (const std::string& level : levels) scores[level] = getLevelScore(level);
    state["progress"] = {{"currentLevel", currentLevelIndex}, {"bestScores", scores}};
}
