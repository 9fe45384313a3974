// The conveyor holes show their mechanisms' work in the report after the
// first stroke of their scripts: the factory's conveyor running, the pipe
// works' pipe and flap, the metro entrance's reverb.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/GameProcess.h"

using testsupport::ReadJson;
using testsupport::RunProcess;
using testsupport::ScratchDir;

namespace {

// Plays the first shot of the hole's script and reports at `frames`.
nlohmann::json FirstStroke(const std::string& scene, int frames, const ScratchDir& dir) {
    std::ifstream in(std::string(CF_TEST_FIXTURES) + "/" + scene + "_play.json");
    nlohmann::json script = nlohmann::json::parse(in, nullptr, false);
    if (script.is_discarded() || script["steps"].empty())
        return {};
    nlohmann::json first = {{"steps", {script["steps"][0], {{"until", "stroke_ended"}}}}};
    const std::string input = dir / (scene + "_first.json");
    std::ofstream(input) << first.dump();
    std::string cmd = std::string(CF_GAME_BINARY) + " --headless --seed 1 --scene " + scene + " --frames " +
                      std::to_string(frames) + " --data-dir " + (dir / (scene + "_data")) + " --service-dir " +
                      (dir / (scene + "_service")) + " --input " + input + " --report " + (dir / (scene + ".json"));
    auto r = RunProcess(cmd, dir / (scene + "_stderr.txt"));
    EXPECT_EQ(r.status, 0) << cmd << "\n" << r.errors;
    return ReadJson(dir / (scene + ".json"));
}

}  // namespace

TEST(ConveyorHoles, TheFirstStrokeShowsEachHolesMechanismsAtWork) {
    ScratchDir dir("conveyor_holes");
    struct Case {
        const char* scene;
        int frames;
        const char* pointer;  // a JSON pointer into the report's state
        nlohmann::json expected;
    } cases[] = {
        {"Hole12", 1500, "/conveyors/BarrelConveyor0/direction", -1},
        {"Hole12", 1500, "/switches/BarrelSwitch0/presses", 0},
        {"Hole13", 2700, "/pipes/Pipe0/transfers", 1},
        {"Hole13", 2700, "/belts/Belt1/speed", {1.5, 0.0}},
        {"Hole13", 2700, "/flaps/Flap0/colliderEnabled", true},
        {"Hole15", 2700, "/underground/Underground0/reverbOn", true},
    };
    std::string played;
    nlohmann::json state;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.pointer);
        if (played != c.scene) {
            state = FirstStroke(c.scene, c.frames, dir)["state"];
            played = c.scene;
        }
        ASSERT_TRUE(state.is_object()) << "no report";
        EXPECT_EQ(state["hole"]["numberOfStrikes"], 1);
        nlohmann::json::json_pointer at(c.pointer);
        ASSERT_TRUE(state.contains(at)) << state.dump().substr(0, 400);
        EXPECT_EQ(state[at], c.expected);
    }
}
