/*
 * Reads and writes the game's settings and progress in the preference store, with getters
 * supplying the default for a key not yet written. Setting the radio time and resetting progress
 * also call Save; the other setters leave saving to the store. A rule installed during static
 * initialisation lets the store settle two clashing scores of one hole.
 */
#include "progression/GamePrefManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SystemLanguage.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/CloudSyncManager.h"

using platform::PlayerPrefs;

namespace {
int AsInt(bool value) {
    return value ? 1 : 0;
}

// Floats as the player set them (0.76, not 0.7599999904632568).
double Rounded(float value) {
    // Widened before scaling, so the arithmetic runs in double precision: about 759999.99 rounds
    // to 760000 and divides back to 0.76.
    return std::round(static_cast<double>(value) * 1e6) / 1e6;
}

const char* StorageName(PlayerPrefs::Storage storage) {
    switch (storage) {
        case PlayerPrefs::Storage::File: return "file";
        case PlayerPrefs::Storage::Waiting: return "waiting";
        // Leaves the switch for the final return, which also covers a value with no case.
        case PlayerPrefs::Storage::Memory: break;
    }
    return "memory";
}

// Installed before main so that a store opened at start-up already has it.
[[maybe_unused]] const bool kScoreRuleInstalled =
    (PlayerPrefs::SetIntConflictRule(&GamePrefManager::KeepBetterScore), true);
}  // namespace

float GamePrefManager::GetSoundVol() {
    return PlayerPrefs::GetFloat(SOUND_VOL, 0.76f);
}
void GamePrefManager::SetSoundVol(float vol) {
    PlayerPrefs::SetFloat(SOUND_VOL, vol);
}

float GamePrefManager::GetRadioVol() {
    return PlayerPrefs::GetFloat(RADIO_VOL, 0.28f);
}
void GamePrefManager::SetRadioVol(float vol) {
    PlayerPrefs::SetFloat(RADIO_VOL, vol);
}

bool GamePrefManager::IsRadioOn() {
    // Only a stored 1 reads as on; another number counts as off.
    return PlayerPrefs::GetInt(IS_RADIO_ON, 1) == 1;
}
void GamePrefManager::SetRadioOn(bool radioOn) {
    PlayerPrefs::SetInt(IS_RADIO_ON, AsInt(radioOn));
}

float GamePrefManager::GetRadioTime() {
    return PlayerPrefs::GetFloat(RADIO_TIME, 0.0f);
}
void GamePrefManager::SetRadioTime(float radioTime) {
    PlayerPrefs::SetFloat(RADIO_TIME, radioTime);
    PlayerPrefs::Save();
}

bool GamePrefManager::GetShouldPlayIntro() {
    return PlayerPrefs::GetInt(IS_FIRST_LAUNCH, 1) == 1;
}
void GamePrefManager::SetShouldPlayIntro(bool firstLaunch) {
    PlayerPrefs::SetInt(IS_FIRST_LAUNCH, AsInt(firstLaunch));
}
bool GamePrefManager::IsIntroEverWritten() {
    // Tells a stored choice from the default, since GetShouldPlayIntro answers true both for a
    // missing key and for a stored 1.
    return PlayerPrefs::HasKey(IS_FIRST_LAUNCH);
}

int GamePrefManager::GetSceneScore(const std::string& sceneName) {
    return PlayerPrefs::GetInt(SCENE_SCORE_PREFIX + sceneName, 0);
}

void GamePrefManager::SetSceneScore(const std::string& sceneName, int sceneScore) {
    int stored = GetSceneScore(sceneName);
    // 0 means no score yet, so the first result is stored whatever it is. With 4 stored, a 5 or
    // another 4 changes nothing and a 3 replaces it.
    if (stored != 0 && sceneScore >= stored)
        return;
    PlayerPrefs::SetInt(SCENE_SCORE_PREFIX + sceneName, sceneScore);
}

int GamePrefManager::GetLastPlayedLevel() {
    return PlayerPrefs::GetInt(LAST_PLAYED_LEVEL, 0);
}
int GamePrefManager::GetLastPlayedLevelReal() {
    // The same key and default as GetLastPlayedLevel, so both give the same answer.
    return PlayerPrefs::GetInt(LAST_PLAYED_LEVEL, 0);
}

void GamePrefManager::SetLastPlayedLevel(int lastPlayedLevel) {
    PlayerPrefs::SetInt(LAST_PLAYED_LEVEL, lastPlayedLevel);
    using com::quillonstudio::cloud::sync::CloudSyncManager;
    // The level is already in the local store here, so it is kept even when no sync manager
    // exists.
    if (CloudSyncManager::instance)
        CloudSyncManager::instance->SetLastLevel(lastPlayedLevel);
}

void GamePrefManager::ResetGameProgress(const std::vector<std::string>& levelNames) {
    PlayerPrefs::DeleteKey(LAST_PLAYED_LEVEL);
    // The names must be those given to SetSceneScore; a hole left out of the list keeps its score.
    for (const std::string& name : levelNames) PlayerPrefs::DeleteKey(SCENE_SCORE_PREFIX + name);
    PlayerPrefs::Save();
}

std::string GamePrefManager::GetCurrentLanguage() {
    // The detected language is passed as a default and not stored, so it is looked up again on
    // each call until a language is set.
    return PlayerPrefs::GetString(
        LANGUAGE, std::string(platform::SystemLanguageName(platform::DetectSystemLanguage())));
}

void GamePrefManager::SetCurrentLanguage(const std::string& newLanguage) {
    PlayerPrefs::SetString(LANGUAGE, newLanguage);
}

void GamePrefManager::SetScoreForRateUs(int lastPlayedScore) {
    PlayerPrefs::SetInt(RATE_US_SCORE, lastPlayedScore);
}
int GamePrefManager::GetScoreForRateUs() {
    return PlayerPrefs::GetInt(RATE_US_SCORE, 100);
}
void GamePrefManager::ClearScoreForRateUs() {
    // With the key gone, GetScoreForRateUs answers 100 again.
    PlayerPrefs::DeleteKey(RATE_US_SCORE);
}

bool GamePrefManager::AndroidRateUsNotShown() {
    // The key's presence is what counts, not its value.
    return !PlayerPrefs::HasKey(ANDROID_RATE_US_SHOWN);
}
void GamePrefManager::AndroidRateUsShown() {
    PlayerPrefs::SetInt(ANDROID_RATE_US_SHOWN, 1);
}

bool GamePrefManager::iCloudEnabled() {
    return PlayerPrefs::GetInt(IS_ICLOUD_ENABLED, 1) == 1;
}
void GamePrefManager::setICloudEnabled(bool enabled) {
    PlayerPrefs::SetInt(IS_ICLOUD_ENABLED, AsInt(enabled));
}

void GamePrefManager::Report(nlohmann::json& state) {
    // A report tells what is on disk: give a change of the last frame a moment to land.
    PlayerPrefs::Flush(1000);
    // Replaces an earlier "prefs" entry whole. The storage state and unsaved changes are read
    // after the flush, so they show what it left pending.
    state["prefs"] = {
        {"soundVolume", Rounded(GetSoundVol())},
        {"radioVolume", Rounded(GetRadioVol())},
        {"radioOn", IsRadioOn()},
        {"radioTime", Rounded(GetRadioTime())},
        {"playIntro", GetShouldPlayIntro()},
        {"cloudSync", iCloudEnabled()},
        {"language", GetCurrentLanguage()},
        {"lastPlayedLevel", GetLastPlayedLevel()},
        {"storage", StorageName(PlayerPrefs::GetStorage())},
        {"unsavedChanges", PlayerPrefs::UnsavedChanges()},
    };
}

// Stored 5 and changed 3 give 3; stored 3 and changed 5 give 3; stored 0 and changed 5 give 5;
// stored 5 and changed 0 give 5.
int GamePrefManager::KeepBetterScore(const std::string& key, int stored, int changed) {
    if (!key.starts_with(SCENE_SCORE_PREFIX) || stored <= 0)
        return changed;
    // Must come before the minimum, which would otherwise pick the 0 that means no score over a
    // real one.
    if (changed <= 0)
        return stored;
    return std::min(stored, changed);
}
