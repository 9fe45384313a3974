#include <gtest/gtest.h>

#include "support/GameProcess.h"

using testsupport::ReadJson;
using testsupport::RunProcess;
using testsupport::ScratchDir;

namespace {

// What a run did, without the wall-clock figures.
nlohmann::json Played(const nlohmann::json& report) {
    return {{"scene", report["scene"]}, {"frames", report["frames"]},
            {"simulatedSeconds", report["simulatedSeconds"]}, {"state", report["state"]}};
}

// A hole played from a shot list, recorded, then played back from the
// recording alone (its seed and hole come with it): the same run.
TEST(Replay, ARecordedRunPlaysBackToTheSameReport) {
    ScratchDir dir("replay");
    const std::string game = CF_GAME_BINARY;
    const std::string shots = dir / "shots.json";
    testsupport::WriteText(shots, R"({"shots": [[37, 0.68], [75, 0.98]]})");
    auto first = RunProcess(game + " --headless --seed 99 --level 1 --frames 2300 --data-dir " + (dir / "d1") +
                                " --input " + shots + " --record " + (dir / "rec.json") + " --report " +
                                (dir / "r1.json"),
                            dir / "e1.txt");
    ASSERT_EQ(first.status, 0) << first.errors;
    nlohmann::json recording = ReadJson(dir / "rec.json");
    ASSERT_TRUE(recording.is_object());
    EXPECT_EQ(recording["seed"], 99);
    EXPECT_EQ(recording["level"], 1);
    EXPECT_GT(recording["steps"].size(), 20u);

    auto replay = RunProcess(game + " --headless --frames 2300 --data-dir " + (dir / "d2") + " --input " +
                                 (dir / "rec.json") + " --report " + (dir / "r2.json"),
                             dir / "e2.txt");
    ASSERT_EQ(replay.status, 0) << replay.errors;
    nlohmann::json original = ReadJson(dir / "r1.json");
    nlohmann::json again = ReadJson(dir / "r2.json");
    ASSERT_TRUE(original.is_object() && again.is_object());
    EXPECT_EQ(Played(again), Played(original));
    // The hole was played out (two strokes) and the next one begun, so the
    // comparison covers a real hole.
    EXPECT_EQ(original["state"]["progress"]["bestScores"]["Hole02"], 2);
}

}  // namespace
