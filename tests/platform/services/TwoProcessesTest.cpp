#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/services/GamesServiceStore.h"
#include "support/TempDataDir.h"

using namespace platform;

namespace {

constexpr int kCommits = 150;

// One device's share of the work: open, read, commit, unlock and set a value,
// each in its own transaction, while the other process does the same. What
// went wrong, or nothing.
std::string CommitMany(const std::string& dir, const std::string& device) {
    GamesServiceStore store;
    std::string error;
    if (!store.Open(dir, &error)) return error;
    for (int i = 0; i < kCommits; ++i) {
        std::string step = device + " step " + std::to_string(i) + ": ";
        auto [openStatus, game] = store.OpenSavedGame("SAVE");
        if (openStatus != "success") return step + "open " + openStatus;
        if (store.Read(game).first != "success") return step + "read";
        std::string text = device + std::to_string(i);
        if (store.Commit(game, {}, std::vector<uint8_t>(text.begin(), text.end())).first != "success")
            return step + "commit";
        if (store.Unlock(device + "-ach-" + std::to_string(i % 5)) != "success") return step + "unlock";
        if (store.SetInts({{device + "-kv", i}}) != "success") return step + "set";
    }
    return "";
}

}  // namespace

// Two processes share one account file at once: no write is refused or lost.
TEST(GamesServiceTwoProcesses, OneAccountFileServesBoth) {
    TempDataDir tmp;
    std::string dir = tmp.path + "/service";
    {
        GamesServiceStore first;
        std::string error;
        ASSERT_TRUE(first.Open(dir, &error)) << error;
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(CommitMany(dir, "B").empty() ? 0 : 1);
    // Start once the other device is writing, so that the two really overlap.
    {
        GamesServiceStore probe;
        std::string error;
        ASSERT_TRUE(probe.Open(dir, &error)) << error;
        for (int i = 0; i < 5000 && probe.ListUnlocked().second.empty(); ++i) usleep(1000);
    }
    EXPECT_EQ(CommitMany(dir, "A"), "");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process failed";

    GamesServiceStore store;
    std::string error;
    ASSERT_TRUE(store.Open(dir, &error)) << error;
    EXPECT_EQ(store.VersionCount("SAVE"), 2 * kCommits);
    auto [listStatus, unlocked] = store.ListUnlocked();
    EXPECT_EQ(unlocked.size(), 10u);
    auto [getStatus, values] = store.GetInts({"A-kv", "B-kv"});
    EXPECT_EQ(values, (std::vector<int>{kCommits - 1, kCommits - 1}));
}
