#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "support/GameProcess.h"
#include "support/LevelList.h"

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

// The hole's index in the shipped level list, so the test follows the list as holes are added.
int LevelIndexOf(const std::string& scene) {
    nlohmann::json list = ShippedLevelListEntries();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].value("fileName", "") == scene) return static_cast<int>(i);
    return -1;
}

// Every level-list hole with a script in the fixtures, its par from the list, and frames for its strokes.
std::vector<Hole> ScriptedHoles() {
    std::vector<Hole> holes;
    nlohmann::json list = ShippedLevelListEntries();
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
    for (const nlohmann::json& entry : ShippedLevelListEntries()) {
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

// The museum hall, the museum basement, the ridge and the zoo ruins, each played by its script in at most
// par + 1 strokes, with what their mechanisms did on the way as the report tells it when the ball drops
// (the run goes on into the next hole, whose report would no longer hold them).
TEST(Course, TheMuseumRidgeAndZooHolesArePlayedThroughTheirMechanisms) {
    ScratchDir dir("course_museum");
    struct Entry {
        const char* scene;
        int par;
        std::function<void(const nlohmann::json& state)> check;
    } entries[] = {
        {"Hole17", 2, [](const nlohmann::json& s) {
             // The golfer walked through the spines on his way: every pane of the sculpture is broken, and that
             // is the overrated artist's achievement.
             for (const char* pane : {"SpineWest", "SpineMiddle", "SpineEast"})
                 EXPECT_TRUE(s["glass"][pane]["broken"].get<bool>()) << pane;
             const nlohmann::json& done = s["services"]["completedAchievements"];
             EXPECT_NE(std::find(done.begin(), done.end(), "BreaksSpines"), done.end()) << done.dump();
         }},
        {"Hole18", 3, [](const nlohmann::json& s) {
             // The ball opened the door on its way through: the doorway's node is back in the grid; the pitch
             // broke the gramophone room's glass; the hidden room stayed shut.
             EXPECT_EQ(s["doors"]["SwitchDoor0"]["currentState"], "OPEN");
             EXPECT_TRUE(s["doors"]["SwitchDoor0"]["disabledNode"].is_null());
             EXPECT_TRUE(s["glass"]["MusicGlass"]["broken"].get<bool>());
             EXPECT_EQ(s["rooms"]["HiddenRoom0"]["currentState"], "CLOSED");
         }},
        {"Hole24", 3, [](const nlohmann::json& s) {
             // The ball flew over both doors; they opened for the golfer walking through.
             for (const char* door : {"ActiveDoor0", "ActiveDoor1"})
                 EXPECT_EQ(s["doors"][door]["currentState"], "OPEN") << door;
             EXPECT_TRUE(s["wind"]["areas"].contains("Crosswind"));
         }},
        {"Hole27", 3, [](const nlohmann::json& s) {
             // The gate kept its timetable while the golfer walked through it, and stands open at the end.
             EXPECT_GE(s["doors"]["TimedDoor0"]["index"].get<int>(), 2);
             EXPECT_FALSE(s["doors"]["TimedDoor0"]["closed"].get<bool>());
             EXPECT_TRUE(s["creatures"]["Giraffe0"]["active"].get<bool>());
         }},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.scene);
        int level = LevelIndexOf(e.scene);
        ASSERT_GE(level, 0) << e.scene << " is not in the level list";
        std::ifstream in(std::string(CF_TEST_FIXTURES) + "/" + e.scene + "_play.json");
        nlohmann::json script = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(script.is_discarded()) << e.scene << ": no script";
        int shots = static_cast<int>(script["steps"].size());
        // The fixture's shots, then a report the moment the ball is in, written beside the script.
        script["steps"].push_back({{"until", "holed"}, {"timeout", 60}});
        script["steps"].push_back({{"do", "report"}, {"file", std::string(e.scene) + "_holed.json"}});
        const std::string scriptPath = dir / (std::string(e.scene) + "_play.json");
        std::ofstream(scriptPath) << script.dump();
        std::string cmd = std::string(CF_GAME_BINARY) + " --headless --seed 1 --level " + std::to_string(level) +
                          " --frames " + std::to_string(1500 + 1400 * shots) + " --data-dir " +
                          (dir / (std::string(e.scene) + "_data")) + " --service-dir " +
                          (dir / (std::string(e.scene) + "_service")) + " --input " + scriptPath + " --report " +
                          (dir / (std::string(e.scene) + ".json"));
        auto r = RunProcess(cmd, dir / (std::string(e.scene) + "_stderr.txt"));
        ASSERT_EQ(r.status, 0) << cmd << "\n" << r.errors;
        nlohmann::json report = ReadJson(dir / (std::string(e.scene) + ".json"));
        ASSERT_TRUE(report.is_object()) << e.scene << ": no report";
        int best = report["state"]["progress"]["bestScores"].value(e.scene, 0);
        EXPECT_GE(best, 1) << e.scene << " was not holed";
        EXPECT_LE(best, e.par + 1) << e.scene;
        nlohmann::json holed = ReadJson(dir / (std::string(e.scene) + "_holed.json"));
        ASSERT_TRUE(holed.is_object()) << e.scene << ": no report at the holing";
        EXPECT_TRUE(holed["state"]["hole"]["holed"].get<bool>());
        e.check(holed["state"]);
    }
}

namespace {

// One run of the whole course from a fresh store: the opening and the first hole's splash, every hole of the level
// list by its line (the hole's own script, or the whole-course line where the run's start differs), each next
// splash tapped away (the rating dialog, which opens over the splash after the eleventh hole, dismissed with
// Escape), the ending walked by taps to its end sequence, and the credits back to the first hole's splash.
nlohmann::json WholeCourseScript(const std::vector<std::string>& holes) {
    std::ifstream in(std::string(CF_TEST_FIXTURES) + "/course_lines.json");
    const nlohmann::json lines = nlohmann::json::parse(in, nullptr, false).value("lines", nlohmann::json::object());
    nlohmann::json steps = nlohmann::json::array();
    auto tap = [&] { steps.push_back({{"do", "tap"}, {"x", 0.5}, {"y", 0.5}}); };
    steps.push_back({{"until", "splashWaitingForTap"}, {"timeout", 90}});
    steps.push_back({{"do", "press"}, {"x", 0.5}, {"y", 0.5}});
    steps.push_back({{"wait", 2}, {"do", "release"}});
    for (size_t i = 0; i < holes.size(); ++i) {
        std::ifstream script(std::string(CF_TEST_FIXTURES) + "/" + holes[i] + "_play.json");
        nlohmann::json own = nlohmann::json::parse(script, nullptr, false);
        const nlohmann::json& line = lines.contains(holes[i]) ? lines[holes[i]] : own["steps"];
        steps.push_back({{"until", "ready_for_shot"}, {"timeout", 60}});
        for (const auto& step : line) steps.push_back(step);
        steps.push_back({{"until", "holed"}, {"timeout", 90}});
        steps.push_back({{"until", "splashWaitingForTap"}, {"timeout", 90}});
        tap();
        if (i == 10) {
            steps.push_back({{"waitSeconds", 1.0}, {"do", "key"}, {"key", "Escape"}});
            steps.push_back({{"waitSeconds", 1.0}});
            steps.push_back({{"until", "splashWaitingForTap"}, {"timeout", 90}});
            tap();
        }
    }
    for (int k = 0; k < 45; ++k) steps.push_back({{"waitSeconds", 2.0}, {"do", "tap"}, {"x", 0.92}, {"y", 0.5}});
    steps.push_back({{"until", "splashWaitingForTap"}, {"timeout", 400}});
    return {{"comment", "the whole course, written by the course test"}, {"units", "screen"}, {"steps", steps}};
}

}  // namespace

TEST(Course, TheWholeCourseFromAFreshStoreThroughTheEndingBackToTheFirstSplash) {
    ScratchDir dir("course_whole");
    std::vector<std::string> holes;
    nlohmann::json list = ShippedLevelListEntries();
    for (const auto& entry : list)
        if (entry.value("fileName", "").rfind("Hole", 0) == 0) holes.push_back(entry["fileName"]);
    ASSERT_EQ(holes.size(), 29u);
    ASSERT_EQ(list.back().value("fileName", ""), "Ending");
    {
        std::ofstream out(dir / "course.json");
        out << WholeCourseScript(holes).dump(1);
    }
    std::string cmd = std::string(CF_GAME_BINARY) + " --headless --seed 1 --frames 120000 --data-dir " +
                      (dir / "data") + " --service-dir " + (dir / "service") + " --input " + (dir / "course.json") +
                      " --report " + (dir / "end.json") + " --log " + (dir / "run.log");
    auto r = RunProcess(cmd, dir / "stderr.txt");
    ASSERT_EQ(r.status, 0) << cmd << "\n" << r.errors;
    nlohmann::json report = ReadJson(dir / "end.json");
    ASSERT_TRUE(report.is_object());
    const nlohmann::json& state = report["state"];
    // Back at the first hole's story splash, waiting for its tap, with the last played level reset.
    EXPECT_EQ(report["scene"], "Hole01");
    EXPECT_EQ(state["splash"]["number"], "01");
    EXPECT_EQ(state["prefs"]["lastPlayedLevel"], 0);
    // Every hole stored at par or better, the ending's score written once.
    const nlohmann::json& best = state["progress"]["bestScores"];
    for (const auto& entry : list) {
        std::string scene = entry["fileName"];
        int score = best.value(scene, 0);
        EXPECT_GE(score, 1) << scene;
        EXPECT_LE(score, entry.value("pair", 0)) << scene;
    }
    const nlohmann::json& done = state["services"]["completedAchievements"];
    for (const char* a : {"FirstHole", "FirstPar", "Par25", "Par29", "CowsBack", "BreaksSpines"})
        EXPECT_NE(std::find(done.begin(), done.end(), a), done.end()) << a << " in " << done.dump();
    EXPECT_EQ(state["services"]["ratingDialogsOpened"], 1);
    // The analytics file tells the same story: every hole started, the game finished once.
    std::ifstream analytics(dir / "data/analytics.jsonl");
    int finished = 0, starts = 0;
    for (std::string l; std::getline(analytics, l);) {
        finished += l.find("\"game_finished\"") != std::string::npos;
        starts += l.find("\"level_start\"") != std::string::npos;
    }
    EXPECT_EQ(finished, 1);
    EXPECT_GE(starts, 29);
}
