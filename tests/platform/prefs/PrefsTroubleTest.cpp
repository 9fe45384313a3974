/*
 * Opens PlayerPrefs on real SQLite stores that are locked, read-only, unreadable or in a folder
 * that cannot be created, and checks which changes survive. Where a store exists, it is seeded
 * through plain SQLite, PlayerPrefs works on it while the obstacle lasts, and the file is read
 * back through plain SQLite, so the code under test does not vouch for itself. PlayerPrefs and the
 * log capture are reached through static calls, so the fixture closes and resets them to keep one
 * test's state out of the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "PrefsFixtures.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::PlayerPrefs;
using QuillonStudio::Debug::Log;
using QuillonStudio::Debug::LogLevel;
using namespace prefs_test;

namespace {

class PrefsTrouble : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir("cf-prefs-trouble");
        // Whatever is not an Error lands in warnings, the only list Mentioned searches.
        Log::SetCapture([this](LogLevel level, const std::string& text) {
            (level == LogLevel::Error ? errors : warnings).push_back(text);
        });
    }
    void TearDown() override {
        // Close goes first because it can still log through the capture, which writes into this
        // object, and because the store lives in the directory removed below.
        PlayerPrefs::Close();
        // Undoes the wait of 100 set by the closing test, which would otherwise carry over to
        // later tests.
        PlayerPrefs::SetCloseWait(2000);
        Log::SetCapture({});
        RemoveTree(dir);
    }
    std::string file() const { return dir + "/prefs.sqlite"; }
    bool Mentioned(const std::string& text) const {
        for (const auto& w : warnings)
            if (w.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::string dir;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
};

// Something keeps the store from being used for a while, then goes away.
struct Trouble {
    const char* name;
    bool readable;  // the stored values can be read while it lasts
    std::function<std::shared_ptr<void>(const std::string& dir)> begin;  // ends when the result is released
};

std::shared_ptr<void> Lock(const std::string& dir, LockHolder::Kind kind) {
    // The shared_ptr<void> still destroys a LockHolder, whose destructor commits and closes the
    // connection, so dropping the last reference ends the lock.
    return std::make_shared<LockHolder>(dir, kind);
}

// Permissions on the folder and the file, in force for a user who is not the
// owner (the test itself runs as nobody while they last when it is root).
std::shared_ptr<void> Permissions(const std::string& dir, unsigned folder, unsigned file) {
    // Both modes are set before the switch to nobody, who does not own these paths and could not
    // change them.
    fs::permissions(dir + "/prefs.sqlite", fs::perms(file));
    fs::permissions(dir, fs::perms(folder));
    auto user = std::make_shared<Unprivileged>();
    // A shared_ptr given a deleter runs it even for a null pointer, so this one carries only the
    // clean-up. Capturing user keeps the dropped rights in force until then, and Restore must come
    // before the mode changes, which need the owner or root.
    return std::shared_ptr<void>(nullptr, [dir, user](void*) {
        user->Restore();
        fs::permissions(dir, fs::perms(0755));
        fs::permissions(dir + "/prefs.sqlite", fs::perms(0644));
    });
}

// Waits for the writer to reach a state; the limit only stops a hung test.
bool WaitUntil(const std::function<bool()>& done) {
    // 1000 tries 5 ms apart give up after roughly five seconds; the check after the loop covers a
    // change during the last sleep.
    for (int i = 0; i < 1000; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

}  // namespace

TEST_F(PrefsTrouble, ALockedReadOnlyOrUnreadableStoreIsKeptAndEveryChangeLandsOnceItClears) {
    const Trouble troubles[] = {
        {"write lock held by another program", true, [](auto& d) { return Lock(d, LockHolder::Kind::Write); }},
        {"exclusive lock held by another program", false,
         [](auto& d) { return Lock(d, LockHolder::Kind::Exclusive); }},
        {"read-only folder", true, [](auto& d) { return Permissions(d, 0555, 0444); }},
        {"read-only file", true, [](auto& d) { return Permissions(d, 0777, 0444); }},
        {"unreadable file", false, [](auto& d) { return Permissions(d, 0777, 0000); }},
    };
    const std::string best1 = kKey + "SCENE_SCORE_Hole01", best2 = kKey + "SCENE_SCORE_Hole02";
    const std::string volume = kKey + "SOUND_VOL";
    for (const Trouble& t : troubles) {
        SCOPED_TRACE(t.name);
        PlayerPrefs::Close();
        RemoveTree(dir);
        dir = MakeTempDir("cf-prefs-trouble");
        warnings.clear();
        Seed(dir, {{best1, 4}, {volume, 0.5f}});
        const std::string before = Bytes(file());

        std::shared_ptr<void> trouble = t.begin(dir);
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        // While the file cannot be read, the caller's default comes back: 0 instead of 4 here, and
        // -1 instead of 0.5 for the volume.
        EXPECT_EQ(PlayerPrefs::GetInt(best1, 0), t.readable ? 4 : 0);
        EXPECT_EQ(PlayerPrefs::GetFloat(volume, -1.0f), t.readable ? 0.5f : -1.0f);

        // The change is taken at once and read back at once, and stays
        // unacknowledged while the file cannot take it.
        EXPECT_TRUE(PlayerPrefs::SetInt(best2, 6));
        EXPECT_EQ(PlayerPrefs::GetInt(best2, 0), 6);
        EXPECT_TRUE(WaitUntil([] { return PlayerPrefs::GetStorage() == PlayerPrefs::Storage::Waiting; }));
        EXPECT_FALSE(PlayerPrefs::Flush(100));
        EXPECT_LT(PlayerPrefs::DurableChange(), PlayerPrefs::LastChange());
        EXPECT_GE(PlayerPrefs::UnsavedChanges(), 1u);
        EXPECT_FALSE(warnings.empty());
        EXPECT_FALSE(Mentioned("moved to"));
        EXPECT_TRUE(DamagedFiles(dir).empty());

        // Ending the trouble first gives the test its rights back; with mode 0000 still set it
        // could not read the bytes compared next.
        trouble.reset();
        EXPECT_EQ(Bytes(file()), before) << "the file changed while the store could not use it";
        ASSERT_TRUE(PlayerPrefs::Flush(5000));
        EXPECT_EQ(PlayerPrefs::GetStorage(), PlayerPrefs::Storage::File);
        EXPECT_EQ(PlayerPrefs::GetInt(best1, 0), 4);  // read late where it could not be read at first
        EXPECT_EQ(PlayerPrefs::GetInt(best2, 0), 6);
        // Close reports changes it could not save as errors, so the error list is checked only
        // after it.
        PlayerPrefs::Close();
        EXPECT_TRUE(errors.empty()) << errors.front();
        Entries expected{{best1, 4}, {best2, 6}, {volume, 0.5f}};
        EXPECT_EQ(Dump(dir), expected);
        EXPECT_TRUE(DamagedFiles(dir).empty());
    }
}

TEST_F(PrefsTrouble, ChangesMadeBeforeALockedFileCouldBeReadMeetItsValuesByTheRule) {
    // The unary plus turns the captureless lambda into a plain function pointer.
    auto keepLower = +[](const std::string& key, int stored, int changed) {
        return key.starts_with("best") ? std::min(stored, changed) : changed;
    };
    PlayerPrefs::IntConflictRule previous = PlayerPrefs::SetIntConflictRule(keepLower);
    Seed(dir, {{"bestA", 4}, {"bestB", 5}, {"level", 2}, {"gone", 1}, {"untouched", 9}});
    {
        LockHolder lock(dir, LockHolder::Kind::Exclusive);
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        PlayerPrefs::SetInt("bestA", 6);  // worse than the stored 4
        PlayerPrefs::SetInt("bestB", 3);  // better than the stored 5
        PlayerPrefs::SetInt("level", 7);  // no rule: the newer value wins
        PlayerPrefs::DeleteKey("gone");
        PlayerPrefs::SetString("new", "x");
        // The stored 9 is still out of reach behind the exclusive lock, so the key looks absent;
        // it shows up after the flush below.
        EXPECT_FALSE(PlayerPrefs::HasKey("untouched"));
    }
    ASSERT_TRUE(PlayerPrefs::Flush(5000));
    // The old rule goes back only after the flush, because the stored and changed values meet
    // while that runs.
    PlayerPrefs::SetIntConflictRule(previous);
    EXPECT_EQ(PlayerPrefs::GetInt("bestA", 0), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("untouched", 0), 9);
    PlayerPrefs::Close();
    // bestA is min(4, 6) = 4 and bestB is min(5, 3) = 3; level takes the newer 7, the delete
    // removes gone, and untouched keeps its stored value.
    Entries expected{{"bestA", 4}, {"bestB", 3}, {"level", 7}, {"new", std::string("x")}, {"untouched", 9}};
    EXPECT_EQ(Dump(dir), expected);
}

TEST_F(PrefsTrouble, ADeleteAllBeforeTheFileCouldBeReadWipesItsOldValues) {
    Seed(dir, {{"old", 1}});
    {
        LockHolder lock(dir, LockHolder::Kind::Exclusive);
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        // Order matters: the wipe covers values not yet read from the file, while the key set
        // after it must survive.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("after", 2);
    }
    ASSERT_TRUE(PlayerPrefs::Flush(5000));
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    PlayerPrefs::Close();
    EXPECT_EQ(Dump(dir), (Entries{{"after", 2}}));
}

TEST_F(PrefsTrouble, ClosingWhileTheLockStaysNamesTheLostChangesAndKeepsTheFile) {
    Seed(dir, {{"score", 4}});
    LockHolder lock(dir, LockHolder::Kind::Write);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("score", 3);
    PlayerPrefs::SetInt("other", 1);
    PlayerPrefs::SetCloseWait(100);
    // The lock outlasts the shortened wait, so Close gives up and logs one error that counts both
    // changes, score and other.
    PlayerPrefs::Close();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("lost: 2 changes"), std::string::npos) << errors[0];
    lock.Release();
    EXPECT_EQ(Dump(dir), (Entries{{"score", 4}}));
    EXPECT_TRUE(DamagedFiles(dir).empty());
}

TEST_F(PrefsTrouble, AFolderThatCannotBeMadeLeavesTheStoreInMemory) {
    fs::permissions(dir, fs::perms(0555));
    // Declared after the mode change, which needs the owner's rights; its destructor restores them
    // before TearDown removes the tree.
    Unprivileged user;
    EXPECT_FALSE(PlayerPrefs::Open(dir + "/data"));
    EXPECT_EQ(PlayerPrefs::GetStorage(), PlayerPrefs::Storage::Memory);
    // False only says the change will not reach a file; the value is still held, as the next read
    // shows.
    EXPECT_FALSE(PlayerPrefs::SetInt("score", 3));
    EXPECT_EQ(PlayerPrefs::GetInt("score", 0), 3);
    EXPECT_FALSE(PlayerPrefs::Flush(10));
    EXPECT_TRUE(Mentioned("in memory"));
}
