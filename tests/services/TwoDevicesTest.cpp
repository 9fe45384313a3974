#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {

// One headless run of the game on a data dir (a device) and a service dir (the
// player's account); the run report.
nlohmann::json RunDevice(const fs::path& dir, const std::string& device, const std::string& args) {
    std::string report = (dir / (device + ".json")).string();
    std::string cmd = std::string(CF_GAME_BINARY) + " --headless --seed 1 --data-dir " + (dir / device).string() +
                      " --service-dir " + (dir / "account").string() + " --report " + report + " " + args + " 2>" +
                      (dir / (device + ".err")).string();
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(report);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

}  // namespace

// A hole finished on one device is the other device's best score as soon as
// it has started up on the same account.
TEST(TwoDevices, ABestScoreReachesTheOtherDeviceAtStartUp) {
    fs::path dir = fs::temp_directory_path() / ("cf_two_devices_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    nlohmann::json a = RunDevice(dir, "a", "--level 0 --frames 1500 --input " + std::string(CF_TEST_FIXTURES) + "/Hole01_play.json");
    int best = a["state"]["progress"]["bestScores"].value("Hole01", 0);
    ASSERT_GE(best, 1) << "the first device did not hole Hole01";
    EXPECT_EQ(a["state"]["services"]["signedIn"], true);
    EXPECT_GE(a["state"]["services"]["commits"].get<int>(), 1);

    nlohmann::json b = RunDevice(dir, "b", "--frames 200");
    EXPECT_EQ(b["state"]["progress"]["bestScores"].value("Hole01", 0), best);
    EXPECT_EQ(b["state"]["services"]["dataInSync"], true);
    EXPECT_EQ(b["state"]["services"]["completedAchievements"], nlohmann::json::array({"FirstHole", "FirstPar"}))
        << "the second device knows the account's achievements";

    // Without the service the second device plays on its own progress.
    nlohmann::json off = RunDevice(dir, "c", "--frames 200 --games-service off");
    EXPECT_EQ(off["state"]["progress"]["bestScores"].value("Hole01", 0), 0);
    EXPECT_EQ(off["state"]["services"]["signedIn"], false);
    fs::remove_all(dir);
}
