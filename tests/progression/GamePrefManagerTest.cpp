/*
 * Checks the player's settings and progress from two sides: through the GamePrefManager getters
 * and setters, and directly in PlayerPrefs under the stored keys. Each test that touches stored
 * values first makes its own TempDataDir, so it starts with an empty store. The tests cover
 * defaults, key names, the best-score rule, the progress reset, the choice between two conflicting
 * values and the JSON report.
 */
#include <gtest/gtest.h>

#include "support/TempDataDir.h"
#include "platform/engine/SystemLanguage.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progression/GamePrefManager.h"

using platform::PlayerPrefs;

TEST(GamePrefManager, AFreshStoreReadsTheDefaults) {
    TempDataDir dir;
    EXPECT_FLOAT_EQ(GamePrefManager::GetSoundVol(), 0.76f);
    EXPECT_FLOAT_EQ(GamePrefManager::GetRadioVol(), 0.28f);
    EXPECT_TRUE(GamePrefManager::IsRadioOn());
    EXPECT_FLOAT_EQ(GamePrefManager::GetRadioTime(), 0.0f);
    EXPECT_TRUE(GamePrefManager::GetShouldPlayIntro());
    // The getter above answers true without anything stored; this call is what tells a default
    // from a value that was really written.
    EXPECT_FALSE(GamePrefManager::IsIntroEverWritten());
    EXPECT_TRUE(GamePrefManager::iCloudEnabled());
    EXPECT_EQ(GamePrefManager::GetLastPlayedLevel(), 0);
    EXPECT_EQ(GamePrefManager::GetLastPlayedLevelReal(), 0);
    EXPECT_EQ(GamePrefManager::GetSceneScore("Hole01"), 0);
    // 100 stands for "no value stored", since real values are small offsets such as -1, 0 or 2.
    EXPECT_EQ(GamePrefManager::GetScoreForRateUs(), 100);
    EXPECT_TRUE(GamePrefManager::AndroidRateUsNotShown());
    // The default language depends on the machine running the test, so the expected name is worked
    // out here instead of being written as a literal.
    EXPECT_EQ(GamePrefManager::GetCurrentLanguage(),
              std::string(platform::SystemLanguageName(platform::DetectSystemLanguage())));
}

TEST(GamePrefManager, ValuesLandUnderTheFixedKeysWithTheirTypes) {
    TempDataDir dir;
    GamePrefManager::SetSoundVol(0.5f);
    GamePrefManager::SetRadioVol(0.1f);
    GamePrefManager::SetRadioOn(false);
    GamePrefManager::SetRadioTime(12.5f);
    GamePrefManager::SetShouldPlayIntro(false);
    GamePrefManager::SetSceneScore("Hole03", 4);
    GamePrefManager::SetLastPlayedLevel(2);
    GamePrefManager::SetCurrentLanguage("German");
    GamePrefManager::SetScoreForRateUs(-1);
    GamePrefManager::AndroidRateUsShown();
    GamePrefManager::setICloudEnabled(false);

    // The keys are spelled out rather than taken from the class constants. If a constant changed,
    // values already saved under the old key would no longer be found, and this test would fail.
    const std::string p = "V01com.quillonstudio.cinderfairway.";
    // Each fallback differs from the value expected, so a missing key cannot pass. That is why
    // LAST_PLAYED_SCORE uses -100 below: -1 is the value stored there.
    EXPECT_EQ(PlayerPrefs::GetFloat(p + "SOUND_VOL", -1), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat(p + "RADIO_VOL", -1), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetInt(p + "IS_RADIO_ON", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat(p + "RADIO_TIME", -1), 12.5f);
    // Two keys do not match their setters' names: the intro flag is kept under IS_FIRST_LAUNCH,
    // and the rate-us value under LAST_PLAYED_SCORE.
    EXPECT_EQ(PlayerPrefs::GetInt(p + "IS_FIRST_LAUNCH", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(p + "SCENE_SCORE_Hole03", -1), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(p + "LAST_PLAYED_LEVEL", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetString(p + "LANGUAGE_CURRENT", ""), "German");
    EXPECT_EQ(PlayerPrefs::GetInt(p + "LAST_PLAYED_SCORE", -100), -1);
    EXPECT_EQ(PlayerPrefs::GetInt(p + "ANDROID_RATE_US_SHOWN", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(p + "IS_ICLOUD_ENABLED", -1), 0);
    // Storing false still counts as written.
    EXPECT_TRUE(GamePrefManager::IsIntroEverWritten());
    EXPECT_FALSE(GamePrefManager::AndroidRateUsNotShown());

    GamePrefManager::ClearScoreForRateUs();
    EXPECT_EQ(GamePrefManager::GetScoreForRateUs(), 100);
}

// Fewer strokes are better. The first 5 must be accepted although an unplayed hole reads as 0, so
// 0 cannot be treated as a best score. After that 7 is refused and 3 replaces 5.
TEST(GamePrefManager, OnlyABetterScoreReplacesTheBest) {
    TempDataDir dir;
    GamePrefManager::SetSceneScore("Hole01", 5);
    EXPECT_EQ(GamePrefManager::GetSceneScore("Hole01"), 5);
    GamePrefManager::SetSceneScore("Hole01", 7);
    EXPECT_EQ(GamePrefManager::GetSceneScore("Hole01"), 5);
    GamePrefManager::SetSceneScore("Hole01", 5);
    EXPECT_EQ(GamePrefManager::GetSceneScore("Hole01"), 5);
    GamePrefManager::SetSceneScore("Hole01", 3);
    EXPECT_EQ(GamePrefManager::GetSceneScore("Hole01"), 3);
}

TEST(GamePrefManager, ResetGameProgressForgetsTheListedHolesAndKeepsSettings) {
    TempDataDir dir;
    GamePrefManager::SetSoundVol(0.3f);
    GamePrefManager::SetRadioVol(0.9f);
    GamePrefManager::SetCurrentLanguage("French");
    GamePrefManager::SetShouldPlayIntro(false);
    GamePrefManager::setICloudEnabled(false);
    GamePrefManager::SetScoreForRateUs(2);
    GamePrefManager::SetLastPlayedLevel(5);
    GamePrefManager::SetSceneScore("Hole01", 2);
    GamePrefManager::SetSceneScore("Hole02", 4);
    GamePrefManager::SetSceneScore("Bonus", 6);

    // Only the names passed in are forgotten, so "Bonus" keeps its 6. A hole left out of the list
    // would survive a reset.
    GamePrefManager::ResetGameProgress({"Hole01", "Hole02"});
    PlayerPrefs::Close();  // the reset is on disk, not only in memory
    PlayerPrefs::Open(dir.path + "/data");

    EXPECT_EQ(GamePrefManager::GetSceneScore("Hole01"), 0);
    EXPECT_EQ(GamePrefManager::GetSceneScore("Hole02"), 0);
    EXPECT_EQ(GamePrefManager::GetSceneScore("Bonus"), 6);
    EXPECT_EQ(GamePrefManager::GetLastPlayedLevel(), 0);
    // The getter would also answer 0 for a stored 0; this shows that the key itself is gone.
    EXPECT_FALSE(PlayerPrefs::HasKey(GamePrefManager::LAST_PLAYED_LEVEL));
    EXPECT_FLOAT_EQ(GamePrefManager::GetSoundVol(), 0.3f);
    EXPECT_FLOAT_EQ(GamePrefManager::GetRadioVol(), 0.9f);
    EXPECT_EQ(GamePrefManager::GetCurrentLanguage(), "French");
    EXPECT_FALSE(GamePrefManager::GetShouldPlayIntro());
    EXPECT_FALSE(GamePrefManager::iCloudEnabled());
    EXPECT_EQ(GamePrefManager::GetScoreForRateUs(), 2);
}

TEST(GamePrefManager, OfTwoBestScoresMetAfterALockTheBetterOneStays) {
    const std::string hole = GamePrefManager::SCENE_SCORE_PREFIX + "Hole01";
    struct Case {
        std::string key;
        // `stored` is the value in the file, `changed` the one set in this run, and `kept` the one
        // that must win.
        int stored, changed, kept;
    } cases[] = {
        {hole, 4, 6, 4},  // the file's better score survives a worse one from this run
        {hole, 5, 3, 3},
        {hole, 0, 7, 7},  // 0 is no score
        {hole, 4, 0, 4},
        {GamePrefManager::LAST_PLAYED_LEVEL, 4, 6, 6},  // not a score: the run's newer value
        {GamePrefManager::SOUND_VOL, 1, 0, 0},
    };
    // The key decides the rule. Under the score prefix the lower non-zero number wins, so 4
    // against 6 keeps 4 and 4 against 0 keeps 4. For other keys this run's value wins, even when
    // it is 0, as the volume case shows.
    for (const Case& c : cases)
        EXPECT_EQ(GamePrefManager::KeepBetterScore(c.key, c.stored, c.changed), c.kept)
            << c.key << " " << c.stored << " vs " << c.changed;
    // The store has the rule from the start.
    auto current = PlayerPrefs::SetIntConflictRule(nullptr);
    // Setting a rule returns the previous one, so the test reads it by swapping in null. It must
    // go back at once, or later tests in this process would run without it.
    PlayerPrefs::SetIntConflictRule(current);
    EXPECT_EQ(current, &GamePrefManager::KeepBetterScore);
}

TEST(GamePrefManager, TheReportCarriesTheSettingsAndWhetherTheyAreSaved) {
    TempDataDir dir;
    nlohmann::json fresh;
    GamePrefManager::Report(fresh);
    // Compared as doubles. The float 0.76f widened to double is about 0.7600000143, so the report
    // has to hand out the rounded decimal for this to match.
    EXPECT_EQ(fresh["prefs"]["soundVolume"], 0.76);
    EXPECT_EQ(fresh["prefs"]["radioVolume"], 0.28);
    EXPECT_EQ(fresh["prefs"]["radioOn"], true);
    EXPECT_EQ(fresh["prefs"]["radioTime"], 0.0);
    EXPECT_EQ(fresh["prefs"]["playIntro"], true);
    EXPECT_EQ(fresh["prefs"]["cloudSync"], true);
    EXPECT_EQ(fresh["prefs"]["language"], GamePrefManager::GetCurrentLanguage());
    EXPECT_EQ(fresh["prefs"]["lastPlayedLevel"], 0);

    GamePrefManager::SetSoundVol(0.3f);
    GamePrefManager::SetRadioOn(false);
    GamePrefManager::SetRadioTime(61.25f);
    GamePrefManager::SetShouldPlayIntro(false);
    GamePrefManager::setICloudEnabled(false);
    GamePrefManager::SetCurrentLanguage("German");
    GamePrefManager::SetLastPlayedLevel(2);
    // The report below must show 0 unsaved changes, so the writes have to reach the file first.
    ASSERT_TRUE(PlayerPrefs::Flush(5000));
    nlohmann::json set;
    GamePrefManager::Report(set);
    const nlohmann::json expected = {{"soundVolume", 0.3},   {"radioVolume", 0.28},  {"radioOn", false},
                                     {"radioTime", 61.25},   {"playIntro", false},   {"cloudSync", false},
                                     {"language", "German"}, {"lastPlayedLevel", 2}, {"storage", "file"},
                                     {"unsavedChanges", 0}};
    // Compares the whole object, so a field added to the report must be added here too.
    EXPECT_EQ(set["prefs"], expected);
}
