#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Every setting and every piece of progress of the game, under fixed keys in
// the device's preference store. All operations are static. Booleans are
// stored as ints (1 = true).
class GamePrefManager {
public:
    // The save-format version, part of every key.
    static inline const std::string VERSION = "V01";

    static inline const std::string LAST_PLAYED_LEVEL =
        "V01com.quillonstudio.cinderfairway.LAST_PLAYED_LEVEL";
    static inline const std::string RADIO_VOL = "V01com.quillonstudio.cinderfairway.RADIO_VOL";
    static inline const std::string IS_RADIO_ON = "V01com.quillonstudio.cinderfairway.IS_RADIO_ON";
    static inline const std::string RADIO_TIME = "V01com.quillonstudio.cinderfairway.RADIO_TIME";
    static inline const std::string SOUND_VOL = "V01com.quillonstudio.cinderfairway.SOUND_VOL";
    static inline const std::string IS_FIRST_LAUNCH = "V01com.quillonstudio.cinderfairway.IS_FIRST_LAUNCH";
    static inline const std::string SCENE_SCORE_PREFIX = "V01com.quillonstudio.cinderfairway.SCENE_SCORE_";
    static inline const std::string LANGUAGE = "V01com.quillonstudio.cinderfairway.LANGUAGE_CURRENT";
    static inline const std::string RATE_US_SCORE = "V01com.quillonstudio.cinderfairway.LAST_PLAYED_SCORE";
    static inline const std::string ANDROID_RATE_US_SHOWN =
        "V01com.quillonstudio.cinderfairway.ANDROID_RATE_US_SHOWN";
    static inline const std::string IS_ICLOUD_ENABLED =
        "V01com.quillonstudio.cinderfairway.IS_ICLOUD_ENABLED";

    // Sound-effects volume, 0.76 until set.
    static float GetSoundVol();
    static void SetSoundVol(float vol);
    // Radio volume, 0.28 until set.
    static float GetRadioVol();
    static void SetRadioVol(float vol);
    // Radio switched on, true until set.
    static bool IsRadioOn();
    static void SetRadioOn(bool radioOn);
    // Radio playback position in seconds, 0 until set; the write is saved at once.
    static float GetRadioTime();
    static void SetRadioTime(float radioTime);

    // Whether the intro animation plays at start, true until set.
    static bool GetShouldPlayIntro();
    static void SetShouldPlayIntro(bool firstLaunch);
    static bool IsIntroEverWritten();

    // Best (lowest) stroke count of a hole by its file name; 0 = never finished.
    static int GetSceneScore(const std::string& sceneName);
    // Stores the score only when there is none yet or it is lower.
    static void SetSceneScore(const std::string& sceneName, int sceneScore);

    // Index of the last hole loaded, 0 until set.
    static int GetLastPlayedLevel();
    static int GetLastPlayedLevelReal();
    static void SetLastPlayedLevel(int lastPlayedLevel);

    // Forgets the last level and the scores of the named holes, then saves.
    // Volumes, radio, language, intro, cloud switch and rate-us keys stay.
    static void ResetGameProgress(const std::vector<std::string>& levelNames);

    // Interface language by name; the device's language until set.
    static std::string GetCurrentLanguage();
    static void SetCurrentLanguage(const std::string& newLanguage);

    // Strokes over par of the last finished hole (from the rate-us hole on); 100 until set.
    static void SetScoreForRateUs(int lastPlayedScore);
    static int GetScoreForRateUs();
    static void ClearScoreForRateUs();

    // Whether the rating dialog has never been shown / mark it shown.
    static bool AndroidRateUsNotShown();
    static void AndroidRateUsShown();

    // Cloud sync switched on, true until set.
    static bool iCloudEnabled();
    static void setICloudEnabled(bool enabled);

    // The settings as the game reads them, for the run report: state["prefs"]
    // with the volumes, radio, intro, cloud switch, language, last level and
    // whether the store is writing its file.
    static void Report(nlohmann::json& state);

    // Which of two best scores of a hole to keep when a score recorded while
    // the store's file was locked meets the one in the file: the lower one,
    // 0 counting as none. Other keys keep the value set during the run.
    static int KeepBetterScore(const std::string& key, int stored, int changed);
};
