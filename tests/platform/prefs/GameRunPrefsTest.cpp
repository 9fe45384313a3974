#include <gtest/gtest.h>

#include <functional>

#include "PrefsFixtures.h"
#include "support/LevelList.h"

using namespace prefs_test;

namespace {

// A player's store with every setting moved off its default.
Entries PlayedStore() {
    return {{kKey + "SCENE_SCORE_Hole01", 4},   {kKey + "SCENE_SCORE_Hole02", 5},
            {kKey + "SOUND_VOL", 0.5f},         {kKey + "RADIO_VOL", 0.1f},
            {kKey + "IS_RADIO_ON", 0},          {kKey + "RADIO_TIME", 12.5f},
            {kKey + "IS_FIRST_LAUNCH", 0},      {kKey + "IS_ICLOUD_ENABLED", 0},
            {kKey + "LANGUAGE_CURRENT", std::string("German")},
            {kKey + "LAST_PLAYED_LEVEL", 1}};
}

const nlohmann::json kPlayedPrefs = {{"soundVolume", 0.5},  {"radioVolume", 0.1}, {"radioOn", false},
                                     {"radioTime", 12.5},   {"playIntro", false}, {"cloudSync", false},
                                     {"language", "German"}, {"lastPlayedLevel", 1}};
// Every level-list entry's best score as the report shows it: the played store has Hole01 and Hole02.
nlohmann::json Scores(int hole01, int hole02) {
    nlohmann::json scores = nlohmann::json::object();
    for (const std::string& scene : ShippedLevelList())
        scores[scene] = 0;
    scores["Hole01"] = hole01;
    scores["Hole02"] = hole02;
    return scores;
}
const nlohmann::json kPlayedScores = Scores(4, 5);
const nlohmann::json kFreshScores = Scores(0, 0);

// The report's settings without the store's own status.
nlohmann::json Settings(const GameRun& run) {
    nlohmann::json prefs = run.report["state"]["prefs"];
    prefs.erase("storage");
    prefs.erase("unsavedChanges");
    prefs.erase("language");  // a fresh store reads the machine's language
    return prefs;
}

nlohmann::json WithoutLanguage(nlohmann::json prefs) {
    prefs.erase("language");
    return prefs;
}

const nlohmann::json kFreshPrefs = {{"soundVolume", 0.76}, {"radioVolume", 0.28}, {"radioOn", true},
                                    {"radioTime", 0.0},    {"playIntro", true},   {"cloudSync", true},
                                    {"lastPlayedLevel", 0}};

// On defaults the radio is on: the run plays it from the start and stores
// where it stopped when the game quits.
nlohmann::json FreshPrefsAfter(const GameRun& run) {
    nlohmann::json prefs = kFreshPrefs;
    const nlohmann::json& radio = run.report["state"]["audio"]["radio"];
    EXPECT_FALSE(radio["paused"].get<bool>()) << "the radio plays on defaults";
    const nlohmann::json& stored = run.report["state"]["prefs"]["radioTime"];
    EXPECT_GT(radio["position"].get<float>(), 0.0f);
    EXPECT_NEAR(stored.get<double>(), radio["position"].get<double>(), 1e-6);
    prefs["radioTime"] = stored;
    return prefs;
}

class GameRunPrefs : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeTempDir("cf-prefs-run");
        data = root + "/data";
        out = root + "/out";
        fs::create_directories(data);
        fs::create_directories(out);
        fs::permissions(out, fs::perms(0777));  // the game may run as nobody
    }
    void TearDown() override { RemoveTree(root); }
    std::string root, data, out;
};

}  // namespace

TEST_F(GameRunPrefs, TheReportShowsTheSavedSettingsAndTheirDefaults) {
    // Long enough for the menu's opening to start the hole, where the radio comes on.
    GameRun fresh = RunGame(data, out, false, 240, {"--level", "0"});
    ASSERT_EQ(fresh.status, 0) << fresh.stderrText;
    EXPECT_EQ(Settings(fresh), FreshPrefsAfter(fresh));
    EXPECT_EQ(fresh.report["state"]["prefs"]["storage"], "file");
    EXPECT_EQ(fresh.report["state"]["prefs"]["unsavedChanges"], 0);

    Seed(data, PlayedStore());
    GameRun played = RunGame(data, out, false);
    ASSERT_EQ(played.status, 0) << played.stderrText;
    EXPECT_EQ(played.report["state"]["prefs"]["language"], "German");
    EXPECT_EQ(Settings(played), WithoutLanguage(kPlayedPrefs));
    EXPECT_EQ(played.report["state"]["progress"]["bestScores"], kPlayedScores);
}

TEST_F(GameRunPrefs, ADataFolderTheGameCannotWriteNeverStopsIt) {
    struct Case {
        const char* name;
        bool seeded;
        std::string dataDir;  // relative to the test's root
        const char* storage;
        const char* warning;
    } cases[] = {
        {"read-only folder holding a good store", true, "data", "waiting", "can only be read"},
        {"read-only folder without a store", false, "data", "waiting", "cannot write"},
        {"folder that cannot be made", false, "data/sub", "memory", "in memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveTree(data);
        fs::create_directories(data);
        if (c.seeded)
            Seed(data, PlayedStore());
        std::string before = Bytes(data + "/prefs.sqlite");
        if (c.seeded)
            fs::permissions(data + "/prefs.sqlite", fs::perms(0444));
        fs::permissions(data, fs::perms(0555));

        // A fresh store plays into the hole, where the radio comes on.
        GameRun run = c.seeded ? RunGame(root + "/" + c.dataDir, out, true, 60)
                               : RunGame(root + "/" + c.dataDir, out, true, 240, {"--level", "0"});
        fs::permissions(data, fs::perms(0755));
        ASSERT_EQ(run.status, 0) << run.stderrText;
        EXPECT_NE(run.stderrText.find(c.warning), std::string::npos) << run.stderrText;
        EXPECT_EQ(run.report["state"]["prefs"]["storage"], c.storage);
        if (c.seeded) {
            EXPECT_EQ(run.report["state"]["prefs"]["language"], "German");
            EXPECT_EQ(Settings(run), WithoutLanguage(kPlayedPrefs));
            EXPECT_EQ(run.report["state"]["progress"]["bestScores"], kPlayedScores);
        } else {
            EXPECT_EQ(Settings(run), FreshPrefsAfter(run));
        }
        EXPECT_EQ(Bytes(data + "/prefs.sqlite"), before);
        EXPECT_TRUE(DamagedFiles(data).empty());
    }
}

TEST_F(GameRunPrefs, ACorruptStoreIsMovedAsideAndTheGameStartsOnDefaults) {
    const std::string garbage = "not a store at all " + std::string(5000, '\x01');
    std::ofstream(data + "/prefs.sqlite", std::ios::binary) << garbage;
    // Long enough for the menu's opening to load the hole (which stores the last level).
    GameRun run = RunGame(data, out, false, 240, {"--level", "0"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("moved to"), std::string::npos) << run.stderrText;
    EXPECT_EQ(Settings(run), FreshPrefsAfter(run));
    EXPECT_EQ(run.report["state"]["prefs"]["storage"], "file");
    EXPECT_EQ(run.report["state"]["progress"]["bestScores"], kFreshScores);
    auto aside = DamagedFiles(data);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Bytes(aside[0].string()), garbage);
    // The new store took the run's last level and the radio's position.
    EXPECT_EQ(Dump(data), (Entries{{kKey + "LAST_PLAYED_LEVEL", 0},
                                   {kKey + "RADIO_TIME", run.report["state"]["audio"]["radio"]["position"].get<float>()}}));
}

// The game plays its frames while another program holds the store; the lock
// goes once the game has written its report, and the game's last write must
// land on its way out. The seeded scores must survive whatever happens.
TEST_F(GameRunPrefs, AStoreLockedForTheWholeRunIsKeptAndTheRunsWritesLandAfterTheLockGoes) {
    struct Case {
        const char* name;
        LockHolder::Kind kind;
        bool readable;  // what the game can read while the lock lasts
    } cases[] = {
        {"write lock", LockHolder::Kind::Write, true},
        {"exclusive lock", LockHolder::Kind::Exclusive, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveTree(data);
        fs::create_directories(data);
        fs::remove(out + "/report.json");
        Seed(data, PlayedStore());

        auto lock = std::make_unique<LockHolder>(data, c.kind);
        std::vector<std::string> args = GameArgs(data, out, 600);
        args.insert(args.end(), {"--level", "2"});
        pid_t game = StartGame(args, out + "/stderr.txt", false);
        bool reported = WaitForFile(out + "/report.json", std::chrono::seconds(60));
        lock.reset();
        GameRun run = WaitGame(game, out + "/stderr.txt", out + "/report.json");
        ASSERT_TRUE(reported);
        ASSERT_EQ(run.status, 0) << run.stderrText;

        const nlohmann::json& prefs = run.report["state"]["prefs"];
        EXPECT_GE(prefs["unsavedChanges"].get<int>(), 1) << "a write landed through the lock";
        EXPECT_EQ(run.report["state"]["progress"]["bestScores"], c.readable ? kPlayedScores : kFreshScores);
        EXPECT_EQ(prefs["soundVolume"], c.readable ? 0.5 : 0.76);
        std::cout << "[ measured ] " << c.name << ": longest frame " << run.report["frameTime"]["maxMs"]
                  << " ms, p99 " << run.report["frameTime"]["p99Ms"] << " ms over "
                  << run.report["frameTime"]["count"] << " frames; storage " << prefs["storage"] << "\n";

        EXPECT_EQ(run.stderrText.find("lost"), std::string::npos) << run.stderrText;
        EXPECT_TRUE(DamagedFiles(data).empty());
        Entries expected = PlayedStore();
        expected[kKey + "LAST_PLAYED_LEVEL"] = 2;
        EXPECT_EQ(Dump(data), expected);
    }
}
