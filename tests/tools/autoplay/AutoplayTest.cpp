#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/GameProcess.h"

using testsupport::ReadJson;
using testsupport::RunProcess;
using testsupport::ScratchDir;

namespace {

std::string Autoplayer() {
    return (std::filesystem::path(CF_GAME_BINARY).parent_path() / "cinderfairway-autoplay").string();
}

std::string LastLine(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::string last;
    while (std::getline(in, line))
        if (!line.empty())
            last = line;
    return last;
}

// On the tiny fixture hole one stroke is enough: the autoplayer finds it,
// says so in its summary, and the script it writes plays that stroke into
// the cup in the real game.
TEST(Autoplay, FindsTheOneStrokeAnswerOfATinyHole) {
    ScratchDir dir("autoplay");
    const std::string assets = std::string(CF_TEST_FIXTURES) + "/autoplay";
    // A coarser grid than the default keeps the test short under sanitizers.
    auto search = RunProcess(Autoplayer() + " --scene TinyHole --assets " + assets + " --jobs 2 --angle-step 20" +
                                 " --power-step 0.15 --out " + (dir / "best.json") + " >" + (dir / "out.txt"),
                             dir / "err.txt");
    ASSERT_EQ(search.status, 0) << search.errors;
    std::ifstream out(dir / "out.txt");
    std::stringstream text;
    text << out.rdbuf();
    nlohmann::json summary = nlohmann::json::parse(LastLine(text.str()), nullptr, false);
    ASSERT_TRUE(summary.is_object()) << text.str();
    EXPECT_EQ(summary["strokes"], 1);
    EXPECT_EQ(summary["holed"], true);
    ASSERT_EQ(summary["shots"].size(), 1u);
    EXPECT_GT(summary["simulations"].get<int>(), 10);
    EXPECT_TRUE(summary["seconds"].is_number());
    EXPECT_GT(summary["aimWindowDegrees"].get<double>(), 0.0);
    EXPECT_GT(summary["aimWindowPower"].get<double>(), 0.0);
    EXPECT_GT(summary["holeInOneShare"].get<double>(), 0.0);
    EXPECT_LE(summary["holeInOneShare"].get<double>(), 1.0);

    nlohmann::json best = ReadJson(dir / "best.json");
    ASSERT_TRUE(best.is_object());
    EXPECT_EQ(best["shots"], summary["shots"]);
    testsupport::WriteText(dir / "check.json",
                           R"({"shots": )" + best["shots"].dump() +
                               R"(, "steps": [{"until": "holed", "timeout": 30}, {"do": "quit"}]})");
    auto play = RunProcess(std::string(CF_GAME_BINARY) + " --headless --seed 1 --frames 3000 --assets " + assets +
                               " --scene TinyHole --data-dir " + (dir / "data") + " --input " + (dir / "check.json") +
                               " --report " + (dir / "report.json"),
                           dir / "play_err.txt");
    ASSERT_EQ(play.status, 0) << play.errors;
    nlohmann::json report = ReadJson(dir / "report.json");
    EXPECT_EQ(report["state"]["hole"]["holed"], true);
    EXPECT_EQ(report["state"]["hole"]["numberOfStrikes"], 1);
}

}  // namespace
