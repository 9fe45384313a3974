#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/services/GamesServiceStore.h"
#include "support/TempDataDir.h"

extern char** environ;

using namespace platform;

namespace {

constexpr int kCommits = 150;

// One device's share of the work: open, read, commit, unlock and set values,
// each in its own transaction, while the other process does the same.
void CommitMany(const std::string& dir, const std::string& device) {
    GamesServiceStore store;
    std::string error;
    ASSERT_TRUE(store.Open(dir, &error)) << error;
    for (int i = 0; i < kCommits; ++i) {
        auto [openStatus, game] = store.OpenSavedGame("SAVE");
        ASSERT_EQ(openStatus, "success") << device << " open " << i;
        ASSERT_EQ(store.Read(game).first, "success") << device << " read " << i;
        std::string text = device + std::to_string(i);
        auto [status, written] = store.Commit(game, {}, std::vector<uint8_t>(text.begin(), text.end()));
        ASSERT_EQ(status, "success") << device << " commit " << i;
        ASSERT_EQ(store.Unlock(device + "-ach-" + std::to_string(i % 5)), "success");
        ASSERT_EQ(store.SetInts({{device + "-kv", i}}), "success");
    }
}

}  // namespace

// Runs only as the second process of the test below.
TEST(GamesServiceTwoProcesses, ChildDevice) {
    const char* dir = std::getenv("CF_SERVICE_CHILD_DIR");
    if (!dir) GTEST_SKIP() << "the second process of GamesServiceTwoProcesses.OneAccountFileServesBoth";
    CommitMany(dir, "B");
}

// Two processes share one account file at once: no write is refused or lost.
TEST(GamesServiceTwoProcesses, OneAccountFileServesBoth) {
    TempDataDir tmp;
    std::string dir = tmp.path + "/service";
    std::string filter = "--gtest_filter=GamesServiceTwoProcesses.ChildDevice";
    std::string env = "CF_SERVICE_CHILD_DIR=" + dir;
    std::vector<char*> argv = {const_cast<char*>("/proc/self/exe"), filter.data(), nullptr};
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(env.data());
    envp.push_back(nullptr);
    {
        // Both create the file if it is missing; let the child find it made.
        GamesServiceStore first;
        std::string error;
        ASSERT_TRUE(first.Open(dir, &error)) << error;
    }
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()), 0);
    // Start once the other device is writing, so that the two really overlap.
    {
        GamesServiceStore probe;
        std::string error;
        ASSERT_TRUE(probe.Open(dir, &error)) << error;
        for (int i = 0; i < 5000 && probe.ListUnlocked().second.empty(); ++i) usleep(1000);
    }
    CommitMany(dir, "A");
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
