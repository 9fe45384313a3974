#include <gtest/gtest.h>

#include "support/GameProcess.h"

using testsupport::ReadJson;
using testsupport::RunProcess;
using testsupport::ScratchDir;
using testsupport::WriteText;

namespace {

// The tiny fixture hole: a flat green with the cup six units from the tee.
std::string TinyHole(const ScratchDir& dir, const std::string& script) {
    WriteText(dir / "play.json", script);
    return std::string(CF_GAME_BINARY) + " --headless --seed 1 --frames 6000 --assets " + CF_TEST_FIXTURES +
           "/autoplay --scene TinyHole --data-dir " + (dir / "data") + " --input " + (dir / "play.json") +
           " --report " + (dir / "end.json");
}

// A short putt, a chip that flies off the green and is put back, then the
// putt that holes: every moment a script can wait on comes true in its order,
// and each report written mid-run shows the hole as it was at that moment.
TEST(ScriptConditions, AScriptFollowsAStrokeFromTheStrikeToTheCup) {
    ScratchDir dir("conditions");
    auto r = RunProcess(TinyHole(dir, R"({"steps": [
        {"do": "shot", "angle": 10, "power": 0.2},
        {"until": "stroke_ended", "timeout": 30},
        {"do": "report", "file": "ended.json"},
        {"until": "golfer_arrived", "timeout": 30},
        {"do": "report", "file": "arrived.json"},
        {"until": "ball_resting", "timeout": 5},
        {"do": "shot", "angle": 30, "power": 0.35},
        {"until": "stroke_ended", "timeout": 30},
        {"do": "report", "file": "putBack.json"},
        {"do": "shot", "angle": 30, "power": 0.15},
        {"until": "holed", "timeout": 30},
        {"do": "report", "file": "holed.json"},
        {"do": "quit"}]})"),
                        dir / "stderr.txt");
    ASSERT_EQ(r.status, 0) << r.errors;
    nlohmann::json ended = ReadJson(dir / "ended.json");
    nlohmann::json arrived = ReadJson(dir / "arrived.json");
    nlohmann::json putBack = ReadJson(dir / "putBack.json");
    nlohmann::json holed = ReadJson(dir / "holed.json");
    nlohmann::json end = ReadJson(dir / "end.json");
    ASSERT_TRUE(ended.is_object() && arrived.is_object() && putBack.is_object() && holed.is_object() &&
                end.is_object());

    // The stroke is counted while the golfer still has to walk to the ball.
    const nlohmann::json& ball = ended["state"]["hole"]["ball"];
    EXPECT_EQ(ended["state"]["hole"]["numberOfStrikes"], 1);
    EXPECT_EQ(ball["state"], "STATIONARY");
    EXPECT_EQ(ball["velocity"], nlohmann::json::array({0.0, 0.0}));
    EXPECT_EQ(ended["state"]["golfer"]["rurevState"], "MOVING");
    const double ballX = ball["position"][0].get<double>();
    EXPECT_GT(ballX, 2.0);
    EXPECT_LT(ended["state"]["golfer"]["position"][0].get<double>(), ballX - 1.0);
    // The putt as the golfer took it: exactly as asked, with its swing.
    EXPECT_EQ(ended["state"]["golfer"]["lastShot"]["angle"], 10.0);
    EXPECT_NEAR(ended["state"]["golfer"]["lastShot"]["power"].get<double>(), 0.2, 1e-4);
    EXPECT_EQ(ended["state"]["golfer"]["lastShot"]["swing"], "Put");

    EXPECT_GT(arrived["frames"].get<int>(), ended["frames"].get<int>());
    EXPECT_NE(arrived["state"]["golfer"]["rurevState"], "MOVING");
    EXPECT_NEAR(arrived["state"]["golfer"]["position"][0].get<double>(), ballX, 0.6);
    EXPECT_TRUE(arrived["state"]["golfer"]["clip"].is_string());

    // Exactly 30 degrees is a steep shot (a chip), not a low one; off the
    // green, the ball is back where it was struck and the stroke counts.
    EXPECT_EQ(putBack["state"]["golfer"]["lastShot"]["angle"], 30.0);
    EXPECT_EQ(putBack["state"]["golfer"]["lastShot"]["swing"], "Chip");
    EXPECT_EQ(putBack["state"]["hole"]["numberOfStrikes"], 2);
    EXPECT_EQ(putBack["state"]["hole"]["ball"]["position"], ball["position"]);

    EXPECT_EQ(holed["state"]["hole"]["holed"], true);
    EXPECT_EQ(holed["state"]["hole"]["numberOfStrikes"], 3);
    EXPECT_EQ(holed["state"]["golfer"]["lastShot"]["angle"], 30.0);
    EXPECT_EQ(holed["state"]["golfer"]["lastShot"]["swing"], "Put");
    EXPECT_EQ(holed["state"]["indicator"]["side"], "INACTIVE");
    EXPECT_EQ(holed["state"]["indicator"]["angle"], 30.0);
    EXPECT_TRUE(holed["state"]["hole"]["ball"]["angularVelocity"].is_number());
    // quit ends the run in the frame after the step.
    EXPECT_EQ(end["frames"].get<int>(), holed["frames"].get<int>() + 1);
}

}  // namespace
