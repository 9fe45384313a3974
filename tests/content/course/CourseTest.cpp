#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "support/GameProcess.h"

using testsupport::ReadJson;
using testsupport::RunProcess;
using testsupport::ScratchDir;

namespace {

struct Hole {
    const char* scene;
    int level;
    int par;
    int frames;
};

const Hole kHoles[] = {{"Hole01", 0, 2, 1500}, {"Hole02", 1, 3, 2300}, {"Hole03", 2, 3, 2300}};

struct HoleRun {
    nlohmann::json report;
    std::string log;
};

// Plays a hole headless through the real input path with its scripted shots;
// `tag` keeps two runs of one hole apart.
HoleRun Play(const Hole& hole, const ScratchDir& dir, const std::string& tag) {
    const std::string name = std::string(hole.scene) + "_" + tag;
    std::string cmd = std::string(CF_GAME_BINARY) + " --headless --seed 1 --level " + std::to_string(hole.level) +
                      " --frames " + std::to_string(hole.frames) + " --data-dir " + (dir / (name + "_data")) +
                      // Each run is a player of its own: a shared games-service account would hand the
                      // second run the first one's saved game.
                      " --service-dir " + (dir / (name + "_service")) +
                      " --input " + CF_TEST_FIXTURES + "/" + hole.scene + "_play.json --report " +
                      (dir / (name + ".json")) + " --log " + (dir / (name + ".log"));
    auto r = RunProcess(cmd, dir / (name + "_stderr.txt"));
    EXPECT_EQ(r.status, 0) << cmd << "\n" << r.errors;
    std::ifstream in(dir / (name + ".log"));
    std::stringstream log;
    log << in.rdbuf();
    return {ReadJson(dir / (name + ".json")), log.str()};
}

// Every core kept busy while alive, so that the game's worker threads get
// their time late and in another order than on an idle machine.
class BusyMachine {
public:
    BusyMachine() {
        unsigned n = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i)
            spinners_.emplace_back([this] {
                volatile unsigned long x = 0;
                while (!stop_.load(std::memory_order_relaxed)) x = x + 1;
            });
    }
    ~BusyMachine() {
        stop_ = true;
        for (auto& t : spinners_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> spinners_;
};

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

// What a run did, without the wall-clock figures.
nlohmann::json Played(const nlohmann::json& report) {
    return {{"scene", report["scene"]}, {"frames", report["frames"]},
            {"simulatedSeconds", report["simulatedSeconds"]}, {"state", report["state"]}};
}

}  // namespace

// Each of the first three holes is holed in at most par + 1 strokes by its
// script, and the best score is stored.
TEST(Course, TheFirstThreeHolesArePlayableFromTeeToCup) {
    ScratchDir dir("course");
    for (const Hole& hole : kHoles) {
        nlohmann::json report = Play(hole, dir, "play").report;
        ASSERT_TRUE(report.is_object()) << hole.scene << ": no report";
        int best = report["state"]["progress"]["bestScores"].value(hole.scene, 0);
        EXPECT_GE(best, 1) << hole.scene << " was not holed";
        EXPECT_LE(best, hole.par + 1) << hole.scene;
    }
}

// The same script and seed give the same run on an idle and on a loaded
// machine: every position, count and state of the report, and every log line
// with its frame and game time.
TEST(Course, EveryHoleScriptPlaysTheSameUnderLoad) {
    ScratchDir dir("course_load");
    for (const Hole& hole : kHoles) {
        HoleRun idle = Play(hole, dir, "idle");
        HoleRun loaded;
        {
            BusyMachine busy;
            loaded = Play(hole, dir, "loaded");
        }
        ASSERT_TRUE(idle.report.is_object() && loaded.report.is_object()) << hole.scene;
        EXPECT_EQ(Played(loaded.report), Played(idle.report)) << hole.scene;
        EXPECT_EQ(loaded.log, idle.log) << hole.scene;
        EXPECT_FALSE(idle.log.empty()) << hole.scene;
    }
}

// The hazard, wind, mechanism and creature holes, each played by its script in at most par + 1 strokes.
TEST(Course, TheHazardAndWindHolesArePlayableFromTeeToCup) {
    ScratchDir dir("course_hazards");
    struct Entry {
        const char* scene;
        int par;
    } entries[] = {{"Hole04", 2}, {"Hole05", 3}, {"Hole06", 4}, {"Hole07", 3}, {"Hole08", 2},
                   {"Hole09", 3}, {"Hole10", 3}, {"Hole11", 2}, {"Hole14", 3}, {"Hole19", 2},
                   {"Hole21", 3}, {"Hole23", 2}, {"Hole25", 2}, {"Hole28", 2}, {"Hole29", 4}};
    for (const Entry& e : entries) {
        int level = LevelIndexOf(e.scene);
        ASSERT_GE(level, 0) << e.scene << " is not in the level list";
        std::ifstream script(std::string(CF_TEST_FIXTURES) + "/" + e.scene + "_play.json");
        nlohmann::json steps = nlohmann::json::parse(script, nullptr, false);
        ASSERT_FALSE(steps.is_discarded()) << e.scene << ": no script";
        int shots = static_cast<int>(steps["steps"].size());
        nlohmann::json report = Play(Hole{e.scene, level, e.par, 1500 + 1400 * shots}, dir, "play").report;
        ASSERT_TRUE(report.is_object()) << e.scene << ": no report";
        int best = report["state"]["progress"]["bestScores"].value(e.scene, 0);
        EXPECT_GE(best, 1) << e.scene << " was not holed";
        EXPECT_LE(best, e.par + 1) << e.scene;
    }
}

// A lob that drops through the school yard's hoop awards the hoop achievement; the hole's own line, which
// passes the hoop by, does not.
TEST(Course, ABallDroppedThroughTheSchoolYardHoopAwardsTheHoop) {
    ScratchDir dir("course_hoop");
    int level = LevelIndexOf("Hole08");
    ASSERT_GE(level, 0) << "Hole08 is not in the level list";
    struct Case {
        const char* script;
        bool awarded;
    } cases[] = {{"Hole08_hoop", true}, {"Hole08_play", false}};
    for (const Case& c : cases) {
        std::string cmd = std::string(CF_GAME_BINARY) + " --headless --seed 1 --level " + std::to_string(level) +
                          " --frames 1300 --data-dir " + (dir / (std::string(c.script) + "_data")) +
                          " --service-dir " + (dir / (std::string(c.script) + "_service")) + " --input " +
                          CF_TEST_FIXTURES + "/" + c.script + ".json --report " +
                          (dir / (std::string(c.script) + ".json"));
        auto r = RunProcess(cmd, dir / (std::string(c.script) + "_stderr.txt"));
        ASSERT_EQ(r.status, 0) << cmd << "\n" << r.errors;
        nlohmann::json report = ReadJson(dir / (std::string(c.script) + ".json"));
        ASSERT_TRUE(report.is_object()) << c.script;
        const nlohmann::json& done = report["state"]["services"]["completedAchievements"];
        bool awarded = std::find(done.begin(), done.end(), "BasketBall") != done.end();
        EXPECT_EQ(awarded, c.awarded) << c.script << ": " << done.dump();
    }
}
