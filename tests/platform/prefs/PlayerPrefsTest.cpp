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

using platform::PlayerPrefs;
using QuillonStudio::Debug::Log;
using QuillonStudio::Debug::LogLevel;
namespace fs = std::filesystem;

namespace {

class PrefsDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cf-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Log::SetCapture({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("prefs.sqlite.damaged-") &&
                !e.path().filename().string().ends_with("-wal"))
                out.push_back(e.path());
        return out;
    }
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

TEST_F(PrefsDir, WritesOfAProcessThatDiesWithoutClosingAreReadByTheNext) {
    PlayerPrefs::Close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool ok = PlayerPrefs::Open(dir) && PlayerPrefs::SetInt("score", 5) &&
                  PlayerPrefs::SetFloat("vol", 0.5f) && PlayerPrefs::SetString("lang", "German") &&
                  PlayerPrefs::SetInt("score", 3);
        _exit(ok ? 0 : 1);  // no Close, no destructors, no checkpoint
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("score", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("vol", 0.0f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("lang", ""), "German");
}

TEST_F(PrefsDir, AGarbageFileIsMovedAsideWithAWarningAndDefaultsAreServed) {
    const std::string garbage = "this was never a database\n" + std::string(3000, '\x7f');
    {
        std::ofstream out(fs::path(dir) / "prefs.sqlite", std::ios::binary);
        out << garbage;
    }
    std::vector<std::string> warnings;
    Log::SetCapture([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning)
            warnings.push_back(text);
    });

    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("score", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("vol", 0.76f), 0.76f);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("moved to"), std::string::npos) << warnings[0];

    auto damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    std::ifstream in(damaged[0], std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);

    // The fresh file takes writes that last.
    EXPECT_TRUE(PlayerPrefs::SetInt("score", 4));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("score", 0), 4);
    EXPECT_EQ(DamagedFiles().size(), 1u);
}
