#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct Hole {
    const char* scene;
    int level;
    int par;
    int frames;
};

// Plays a hole headless through the real input path with its scripted shots and
// returns the run report.
nlohmann::json Play(const Hole& hole) {
    fs::path dir = fs::temp_directory_path() / ("cf_course_" + std::to_string(::getpid()) + "_" + hole.scene);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string report = (dir / "report.json").string();
    std::string cmd = std::string(CF_GAME_BINARY) + " --headless --seed 1 --level " + std::to_string(hole.level) +
                      " --frames " + std::to_string(hole.frames) + " --data-dir " + (dir / "data").string() +
                      " --input " + CF_TEST_FIXTURES + "/" + hole.scene + "_play.json --report " + report +
                      " 2>" + (dir / "stderr.txt").string();
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(report);
    if (!in) return {};
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

// Each of the first three holes is holed in at most par + 1 strokes by its
// script, and the best score is stored.
TEST(Course, TheFirstThreeHolesArePlayableFromTeeToCup) {
    const Hole holes[] = {{"Hole01", 0, 2, 1500}, {"Hole02", 1, 3, 2300}, {"Hole03", 2, 3, 2300}};
    for (const Hole& hole : holes) {
        nlohmann::json report = Play(hole);
        ASSERT_TRUE(report.is_object()) << hole.scene << ": no report";
        int best = report["state"]["progress"]["bestScores"].value(hole.scene, 0);
        EXPECT_GE(best, 1) << hole.scene << " was not holed";
        EXPECT_LE(best, hole.par + 1) << hole.scene;
    }
}

namespace {

// The hole's index in the shipped level list, so the test follows the list as holes are added.
int LevelIndexOf(const std::string& scene) {
    std::ifstream in(std::string(CF_SOURCE_DIR) + "/assets/scenes/Start.json");
    nlohmann::json start = nlohmann::json::parse(in, nullptr, false);
    if (start.is_discarded()) return -1;
    for (auto& object : start["objects"])
        for (auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "SceneList") {
                auto& list = component["list"];
                for (size_t i = 0; i < list.size(); ++i)
                    if (list[i].value("fileName", "") == scene) return static_cast<int>(i);
            }
    return -1;
}

}  // namespace

// The hazard and wind holes, each played by its script in at most par + 1 strokes.
TEST(Course, TheHazardAndWindHolesArePlayableFromTeeToCup) {
    struct Entry {
        const char* scene;
        int par;
    } entries[] = {{"Hole04", 2}, {"Hole05", 2}, {"Hole08", 3}, {"Hole23", 2}, {"Hole28", 3}};
    for (const Entry& e : entries) {
        int level = LevelIndexOf(e.scene);
        ASSERT_GE(level, 0) << e.scene << " is not in the level list";
        std::ifstream script(std::string(CF_TEST_FIXTURES) + "/" + e.scene + "_play.json");
        nlohmann::json steps = nlohmann::json::parse(script, nullptr, false);
        ASSERT_FALSE(steps.is_discarded()) << e.scene << ": no script";
        int shots = static_cast<int>(steps["steps"].size());
        nlohmann::json report = Play({e.scene, level, e.par, 1500 + 1400 * shots});
        ASSERT_TRUE(report.is_object()) << e.scene << ": no report";
        int best = report["state"]["progress"]["bestScores"].value(e.scene, 0);
        EXPECT_GE(best, 1) << e.scene << " was not holed";
        EXPECT_LE(best, e.par + 1) << e.scene;
    }
}
