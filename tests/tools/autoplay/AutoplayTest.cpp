#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "support/GameProcess.h"

using testsupport::ReadJson;
using testsupport::RunProcess;
using testsupport::ScratchDir;

extern char** environ;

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

// A branch server: a headless game that plays `prefix` and serves copies at
// the next shot over a socket, as the autoplayer runs it. Each copy plays the
// shots of one entry of `rests` and writes branchN.json.
void PlayBranches(const ScratchDir& dir, const std::string& assets, const std::string& prefix,
                  const std::vector<std::string>& rests) {
    testsupport::WriteText(dir / "server.json", R"({"seed": 1, "shots": )" + prefix +
                                                     R"(, "steps": [{"until": "ready_for_shot", "timeout": 90, "do": "branch"}]})");
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
    std::vector<std::string> args = {CF_GAME_BINARY, "--headless", "--seed", "1", "--frames", "16200", "--assets", assets,
                                     "--scene", "TinyHole", "--data-dir", dir / "server_data", "--input",
                                     dir / "server.json", "--branch-fd", "3"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pair[1], 3);
    pid_t server = 0;
    ASSERT_EQ(posix_spawn(&server, CF_GAME_BINARY, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pair[1]);
    auto receive = [&] {
        char buffer[256];
        ssize_t n = recv(pair[0], buffer, sizeof buffer, 0);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    };
    ASSERT_EQ(receive(), "ready");
    for (size_t i = 0; i < rests.size(); ++i) {
        nlohmann::json steps = nlohmann::json::array();
        for (const auto& shot : nlohmann::json::parse(rests[i]))
            steps.push_back({{"do", "shot"}, {"angle", shot[0]}, {"power", shot[1]}});
        steps.push_back({{"until", "stroke_ended"}, {"timeout", 60}});
        steps.push_back({{"do", "report"}, {"file", "branch" + std::to_string(i) + ".json"}});
        steps.push_back({{"do", "quit"}});
        const std::string message = "play " + std::to_string(i) + " " + steps.dump();
        ASSERT_EQ(send(pair[0], message.data(), message.size(), 0), static_cast<ssize_t>(message.size()));
    }
    std::vector<std::string> done;
    for (size_t i = 0; i < rests.size(); ++i) done.push_back(receive());
    close(pair[0]);
    int status = 0;
    waitpid(server, &status, 0);
    for (size_t i = 0; i < rests.size(); ++i)
        EXPECT_NE(std::find(done.begin(), done.end(), "done " + std::to_string(i) + " 0"), done.end()) << i;
}

// A stroke played in a copy forked at a branch must be the stroke a fresh run
// of the whole line plays: the same frames, the same time and the same state
// (ball, golfer, camera, interface, sound), bit for bit. The lines start with
// a weak putt; the copies branch after it (a second shot with a golfer who
// walked there) or at the tee and play both shots.
TEST(Autoplay, ABranchedStrokeReportsWhatAFreshRunOfTheWholeLineReports) {
    const std::string assets = std::string(CF_TEST_FIXTURES) + "/autoplay";
    struct Case {
        std::string prefix;
        std::vector<std::string> rests;
    };
    const Case cases[] = {
        {"[[9, 0.14]]", {"[[7, 0.14]]", "[[65, 0.4]]", "[[120, 0.9]]"}},
        {"[]", {"[[9, 0.14], [65, 0.4]]", "[[9, 0.14], [7, 0.14]]"}},
    };
    // Where the saves live differs (the copies keep theirs in memory); nothing else may.
    auto comparable = [](nlohmann::json report) {
        report.erase("wallSeconds");
        report.erase("frameTime");
        report["state"]["prefs"].erase("storage");
        report["state"]["prefs"].erase("unsavedChanges");
        return report;
    };
    for (const Case& c : cases) {
        ScratchDir dir("autoplay_branch");
        PlayBranches(dir, assets, c.prefix, c.rests);
        for (size_t i = 0; i < c.rests.size(); ++i) {
            nlohmann::json line = nlohmann::json::parse(c.prefix);
            for (const auto& shot : nlohmann::json::parse(c.rests[i])) line.push_back(shot);
            const std::string name = "fresh" + std::to_string(i);
            testsupport::WriteText(dir / (name + ".json"),
                                   R"({"seed": 1, "shots": )" + line.dump() +
                                       R"(, "steps": [{"until": "stroke_ended", "timeout": 60}, {"do": "report", "file": ")" +
                                       name + R"(_report.json"}, {"do": "quit"}]})");
            auto fresh = RunProcess(std::string(CF_GAME_BINARY) + " --headless --seed 1 --frames 16200 --assets " +
                                        assets + " --scene TinyHole --data-dir " + (dir / (name + "_data")) +
                                        " --input " + (dir / (name + ".json")),
                                    dir / (name + "_err.txt"));
            ASSERT_EQ(fresh.status, 0) << fresh.errors;
            nlohmann::json branched = ReadJson(dir / ("branch" + std::to_string(i) + ".json"));
            nlohmann::json whole = ReadJson(dir / (name + "_report.json"));
            ASSERT_TRUE(branched.is_object()) << line;
            ASSERT_TRUE(whole.is_object()) << line;
            EXPECT_EQ(whole["state"]["hole"]["numberOfStrikes"], 2) << line;
            EXPECT_EQ(comparable(branched), comparable(whole)) << "line " << line;
        }
    }
}

}  // namespace
