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
    std::string scene;
    int level;
    int par;
    int frames;
};

// gtest names a hole by its scene in the test list.
void PrintTo(const Hole& hole, std::ostream* os) {
    *os << hole.scene;
}

const Hole kHoles[] = {{"Hole01", 0, 2, 1500}, {"Hole02", 1, 3, 2300}, {"Hole03", 2, 3, 2300}};

// The entries of the shipped level list, in order.
nlohmann::json LevelListEntries() {
    std::ifstream in(std::string(CF_SOURCE_DIR) + "/assets/scenes/Start.json");
    nlohmann::json start = nlohmann::json::parse(in, nullptr, false);
    if (start.is_discarded()) return nlohmann::json::array();
    for (auto& object : start["objects"])
        for (auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "SceneList" && component.value("id", "") == "levels")
                return component["list"];
    return nlohmann::json::array();
}

// The hole's index in the shipped level list, so the test follows the list as holes are added.
int LevelIndexOf(const std::string& scene) {
    nlohmann::json list = LevelListEntries();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].value("fileName", "") == scene) return static_cast<int>(i);
    return -1;
}

// Every level-list hole with a script in the fixtures, its par from the list, and frames for its strokes.
std::vector<Hole> ScriptedHoles() {
    std::vector<Hole> holes;
    nlohmann::json list = LevelListEntries();
    for (size_t i = 0; i < list.size(); ++i) {
        std::string scene = list[i].value("fileName", "");
        std::ifstream script(std::string(CF_TEST_FIXTURES) + "/" + scene + "_play.json");
        nlohmann::json steps = nlohmann::json::parse(script, nullptr, false);
        if (steps.is_discarded() || !steps.contains("steps")) continue;
        int shots = static_cast<int>(steps["steps"].size());
        holes.push_back({scene, static_cast<int>(i), list[i].value("pair", 0), 1500 + 1400 * shots});
    }
    return holes;
}

struct HoleRun {
    nlohmann::json report;
    std::string log;
};

// Plays a hole headless through the real input path with its scripted shots;
// `tag` keeps two runs of one hole apart.
HoleRun Play(const Hole& hole, const ScratchDir& dir, const std::string& tag) {
    const std::string name = hole.scene + "_" + tag;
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

// What a run did, without the wall-clock figures.
nlohmann::json Played(const nlohmann::json& report) {
    return {{"scene", report["scene"]}, {"frames", report["frames"]},
            {"simulatedSeconds", report["simulatedSeconds"]}, {"state", report["state"]}};
}

}  // namespace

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

// Every hole of the level list that has a script, holed by it in at most par + 1 strokes (par as the level list
// carries it), with the best score stored. One test per hole, so that they run side by side.
class CourseHoles : public testing::TestWithParam<Hole> {};

TEST_P(CourseHoles, HoledByItsScriptWithinParPlusOne) {
    const Hole& hole = GetParam();
    ScratchDir dir("course_" + hole.scene);
    nlohmann::json report = Play(hole, dir, "play").report;
    ASSERT_TRUE(report.is_object()) << hole.scene << ": no report";
    int best = report["state"]["progress"]["bestScores"].value(hole.scene, 0);
    EXPECT_GE(best, 1) << hole.scene << " was not holed";
    EXPECT_LE(best, hole.par + 1) << hole.scene;
}

INSTANTIATE_TEST_SUITE_P(Course, CourseHoles, testing::ValuesIn(ScriptedHoles()),
                         [](const testing::TestParamInfo<Hole>& info) { return info.param.scene; });

TEST(Course, EveryHoleOfTheLevelListHasAScript) {
    std::vector<Hole> scripted = ScriptedHoles();
    for (const nlohmann::json& entry : LevelListEntries()) {
        std::string scene = entry.value("fileName", "");
        if (scene.rfind("Hole", 0) != 0)
            continue;
        EXPECT_TRUE(std::any_of(scripted.begin(), scripted.end(), [&](const Hole& h) { return h.scene == scene; }))
            << scene << " has no tests/fixtures/" << scene << "_play.json";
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
