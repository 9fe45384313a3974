/*
 * Plays the real game binary twice as a separate process, with scripted input, and judges it by
 * the JSON reports it writes. Both launches share one data folder, so the second finds the
 * progress the first one saved. The first run is checked in the middle, on reaching the first
 * hole, and at its end; the second only at its end.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "support/GameProcess.h"

using testsupport::ReadJson;
using testsupport::RunProcess;
using testsupport::ScratchDir;

namespace {

// The game from a fresh store: the disclaimer and the intro film, then the
// first hole's splash, a tap, the tutorial's first hint, the hole played, the
// climb to the next hole's splash; then a second launch opens the hole played
// last.
TEST(OpeningRun, AStartUpRunReachesTheHoleAndTheNextLaunchOpensTheLastOnePlayed) {
    ScratchDir dir("opening_run");
    // The script's report lands beside it: play a copy.
    std::filesystem::copy_file(std::string(CF_TEST_FIXTURES) + "/opening_play.json", dir / "opening_play.json");
    // The command common to both launches. The same data folder in each is what makes the second
    // one a return visit, and the fixed seed keeps the runs alike.
    const std::string game = std::string(CF_GAME_BINARY) + " --headless --seed 3 --data-dir " + (dir / "data") +
                             " --service-dir " + (dir / "service");
    auto first = RunProcess(game + " --scene TestOpening --frames 4800 --input " + (dir / "opening_play.json") +
                                " --report " + (dir / "r1.json"),
                            dir / "e1.txt");
    ASSERT_EQ(first.status, 0) << first.errors;
    // A report the script asks for on the way, while r1.json below describes the state at the end
    // of the same run.
    const nlohmann::json start = ReadJson(dir / "first_hole.json");
    EXPECT_EQ(start["scene"], "Hole01");
    const nlohmann::json& opening = start["state"]["opening"];
    EXPECT_EQ(opening["introFilm"], "finished") << "a fresh store shows the intro";
    EXPECT_EQ(opening["panels"], nlohmann::json::array({"SelectMode", "Tutorial", "InGameInterface"}));
    EXPECT_EQ(opening["inGameGUI"], "InGameInterface");
    EXPECT_EQ(opening["instructions"], "Tutorial");
    const nlohmann::json& tutorial = start["state"]["tutorial"];
    EXPECT_EQ(tutorial["task"], 0) << "the first hole teaches the press first";
    EXPECT_EQ(tutorial["finished"], false);
    EXPECT_EQ(tutorial["hints"], nlohmann::json::array({1.0, 0.0}));
    EXPECT_EQ(tutorial["layerAlpha"], 1.0);
    EXPECT_EQ(start["state"]["interface"]["holeButtons"]["open"], false)
        << "in the first hole the open button waits for the ball's first stop";
    const nlohmann::json played = ReadJson(dir / "r1.json");
    EXPECT_EQ(played["scene"], "Hole02");
    // Best scores are counted in strokes, so at least 1 means the hole was finished; a reset store
    // holds 0.
    EXPECT_GE(played["state"]["progress"]["bestScores"]["Hole01"].get<int>(), 1);
    const nlohmann::json& splash = played["state"]["splash"];
    EXPECT_EQ(splash["number"], "02");
    EXPECT_EQ(splash["levelLoaded"], true);
    EXPECT_EQ(splash["interactable"], true) << "the next hole waits for its tap";
    EXPECT_EQ(splash["closed"], false);

    // Waits for the splash, taps it, and quits as soon as a shot could be played. No ball is hit,
    // so the strike count below must be 0.
    testsupport::WriteText(dir / "tap.json", R"({"units": "screen", "steps": [
        {"until": "splashWaitingForTap", "timeout": 20},
        {"do": "press", "x": 0.3, "y": 0.7}, {"wait": 2, "do": "release"},
        {"until": "ready_for_shot", "timeout": 20}, {"do": "quit"}]})");
    auto again = RunProcess(game + " --scene TestOpening --frames 3000 --input " + (dir / "tap.json") +
                                " --report " + (dir / "r2.json"),
                            dir / "e2.txt");
    ASSERT_EQ(again.status, 0) << again.errors;
    const nlohmann::json resumed = ReadJson(dir / "r2.json");
    EXPECT_EQ(resumed["scene"], "Hole02");
    // Levels are counted from zero here, so 1 is Hole02.
    EXPECT_EQ(resumed["state"]["opening"]["level"], 1);
    EXPECT_EQ(resumed["state"]["opening"]["introPanel"], "done") << "no disclaimer once the first hole is done";
    EXPECT_EQ(resumed["state"]["hole"]["numberOfStrikes"], 0);
}

}  // namespace
