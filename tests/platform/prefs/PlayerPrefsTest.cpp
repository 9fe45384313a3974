#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "PrefsFixtures.h"

using platform::PlayerPrefs;
using QuillonStudio::Debug::Log;
using QuillonStudio::Debug::LogLevel;
namespace fs = std::filesystem;

namespace {

class PrefsDir : public ::testing::Test {
protected:
    void SetUp() override { dir = prefs_test::MakeTempDir("cf-prefs"); }
    void TearDown() override {
        PlayerPrefs::Close();
        Log::SetCapture({});
        prefs_test::RemoveTree(dir);
    }
    std::vector<fs::path> DamagedFiles() const { return prefs_test::DamagedFiles(dir); }
    std::string dir;
};

}  // namespace

TEST_F(PrefsDir, ThreeTypesRoundTripThroughTheFileAndDefaultsFillTheGaps) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 7), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("absent", 0.76f), 0.76f);
    EXPECT_EQ(PlayerPrefs::GetString("absent", "English"), "English");
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));

    const std::string hostile = "a'b\"; DROP TABLE prefs; --";
    EXPECT_TRUE(PlayerPrefs::SetInt("level", -3));
    EXPECT_TRUE(PlayerPrefs::SetFloat("volume", 0.28f));
    EXPECT_TRUE(PlayerPrefs::SetString(hostile, "v'al\nue"));
    EXPECT_TRUE(PlayerPrefs::SetInt("gone", 1));
    EXPECT_TRUE(PlayerPrefs::DeleteKey("gone"));
    EXPECT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("level", 0), -3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.0f), 0.28f);  // exact: floats survive the file bit for bit
    EXPECT_EQ(PlayerPrefs::GetString(hostile, ""), "v'al\nue");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // A value of another type reads as absent.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetString("level", "x"), "x");
    // Writing another type replaces the value.
    EXPECT_TRUE(PlayerPrefs::SetString("level", "now text"));
    EXPECT_EQ(PlayerPrefs::GetInt("level", 9), 9);

    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    EXPECT_FALSE(PlayerPrefs::HasKey(hostile));
}


namespace {

// A store whose table pages were overwritten: SQLite reads the header and
// then reports the file as corrupt rather than as not a database.
std::string CorruptPages(const std::string& dir) {
    prefs_test::Entries rows;
    for (int i = 0; i < 300; ++i) rows["key" + std::to_string(i)] = std::string(40, static_cast<char>('a' + i % 26));
    prefs_test::Seed(dir, rows);
    std::string bytes = prefs_test::Bytes(dir + "/prefs.sqlite");
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
    return bytes;
}

}  // namespace

TEST_F(PrefsDir, OnlyAFileSqliteCallsDamagedIsMovedAsideAndTheGameStartsOnDefaults) {
    struct Case {
        const char* name;
        std::string (*make)(const std::string& dir);
    } cases[] = {
        {"not a database", [](const std::string&) { return "this was never a database\n" + std::string(3000, '\x7f'); }},
        {"corrupt pages", CorruptPages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        prefs_test::RemoveTree(dir);
        dir = prefs_test::MakeTempDir("cf-prefs");
        const std::string damaged = c.make(dir);
        std::ofstream(fs::path(dir) / "prefs.sqlite", std::ios::binary | std::ios::trunc) << damaged;
        std::vector<std::string> warnings;
        Log::SetCapture([&](LogLevel level, const std::string& text) {
            if (level == LogLevel::Warning)
                warnings.push_back(text);
        });

        ASSERT_TRUE(PlayerPrefs::Open(dir));
        EXPECT_EQ(PlayerPrefs::GetString("key1", "default"), "default");
        EXPECT_EQ(PlayerPrefs::GetFloat("vol", 0.76f), 0.76f);
        EXPECT_EQ(PlayerPrefs::GetStorage(), PlayerPrefs::Storage::File);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("moved to"), std::string::npos) << warnings[0];

        auto aside = DamagedFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(prefs_test::Bytes(aside[0].string()), damaged);

        // The fresh file takes writes that last.
        EXPECT_TRUE(PlayerPrefs::SetInt("score", 4));
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        EXPECT_EQ(PlayerPrefs::GetInt("score", 0), 4);
        EXPECT_EQ(DamagedFiles().size(), 1u);
        Log::SetCapture({});
    }
}

namespace {

// The child's i-th change sets key i % 4 to i: three best scores and the radio
// volume (a float, exact at these sizes, that a run only reads: the radio's
// position would move while the game shows the store), so the state after the
// first n changes is known for every n, and the game itself can show it.
const std::string kKillKeys[] = {prefs_test::kKey + "SCENE_SCORE_Hole01", prefs_test::kKey + "SCENE_SCORE_Hole02",
                                 prefs_test::kKey + "SCENE_SCORE_Hole03", prefs_test::kKey + "RADIO_VOL"};
constexpr int kKeys = 4;

int ExpectedAfter(int changes, int key) {
    int last = changes - ((changes - key) % kKeys + kKeys) % kKeys;
    return last >= 1 ? last : 0;
}

void Change(int i) {
    const std::string& key = kKillKeys[i % kKeys];
    if (i % kKeys == 3)
        PlayerPrefs::SetFloat(key, static_cast<float>(i));
    else
        PlayerPrefs::SetInt(key, i);
}

int Stored(int key) {
    if (key == 3)
        return static_cast<int>(PlayerPrefs::GetFloat(kKillKeys[key], 0.0f));
    return PlayerPrefs::GetInt(kKillKeys[key], 0);
}

// Writes changes until killed; after each, sends the newest acknowledged
// change number down the pipe whenever it has grown.
[[noreturn]] void WriteUntilKilled(const std::string& dir, int out) {
    if (!PlayerPrefs::Open(dir))
        _exit(3);
    uint64_t told = 0;
    for (int i = 1;; ++i) {
        Change(i);
        if (PlayerPrefs::LastChange() != static_cast<uint64_t>(i))
            _exit(4);
        uint64_t durable = PlayerPrefs::DurableChange();
        if (durable > told) {
            told = durable;
            if (write(out, &told, sizeof told) != sizeof told)
                _exit(5);
        }
        usleep(20);
    }
}

}  // namespace

TEST_F(PrefsDir, AKillAtAnyMomentLosesNoAcknowledgedChange) {
    // Kill after a different number of acknowledgements each round, at a
    // moment that falls anywhere in the writer's transaction.
    const int killAfter[] = {1, 3, 10, 40};
    for (int acks : killAfter) {
        SCOPED_TRACE("killed after " + std::to_string(acks) + " acknowledgements");
        PlayerPrefs::Close();
        prefs_test::RemoveTree(dir);
        dir = prefs_test::MakeTempDir("cf-prefs");
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteUntilKilled(dir, pipeFds[1]);
        }
        close(pipeFds[1]);
        uint64_t acknowledged = 0;
        for (int seen = 0; seen < acks;) {
            uint64_t n = 0;
            ASSERT_EQ(read(pipeFds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n)) << "the writer stopped";
            acknowledged = n;
            ++seen;
        }
        usleep(static_cast<useconds_t>(acks * 137 % 1500));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
        for (uint64_t n = 0; read(pipeFds[0], &n, sizeof n) == sizeof n;) acknowledged = n;
        close(pipeFds[0]);

        // The game started on the killed store reads it as it is, damage-free.
        std::string out = prefs_test::MakeTempDir("cf-prefs-out");
        prefs_test::GameRun game = prefs_test::RunGame(dir, out, false);
        prefs_test::RemoveTree(out);
        ASSERT_EQ(game.status, 0) << game.stderrText;
        EXPECT_TRUE(DamagedFiles().empty());
        EXPECT_EQ(game.stderrText.find("PlayerPrefs"), std::string::npos) << game.stderrText;

        ASSERT_TRUE(PlayerPrefs::Open(dir));
        // The file holds exactly the state after some number of changes, and
        // that number is at least the last one acknowledged.
        int survived = 0;
        for (int k = 0; k < kKeys; ++k) survived = std::max(survived, Stored(k));
        EXPECT_GE(static_cast<uint64_t>(survived), acknowledged);
        for (int k = 0; k < kKeys; ++k) EXPECT_EQ(Stored(k), ExpectedAfter(survived, k)) << kKillKeys[k];
        const auto& scores = game.report["state"]["progress"]["bestScores"];
        EXPECT_EQ(scores["Hole01"], ExpectedAfter(survived, 0));
        EXPECT_EQ(scores["Hole02"], ExpectedAfter(survived, 1));
        EXPECT_EQ(scores["Hole03"], ExpectedAfter(survived, 2));
        EXPECT_EQ(game.report["state"]["prefs"]["radioVolume"], ExpectedAfter(survived, 3));
    }
}
