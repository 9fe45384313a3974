/*
 * Starts the game binary through the shell and judges it from outside, by exit status, stderr and
 * the report file. One test reads the JSON report of a good headless run; the other goes through
 * command lines that must fail with a given status and message.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int status;
    std::string output;
};

// Runs the real game binary and returns its exit status and stderr.
ProgramRun RunGame(const std::string& args) {
    // One folder per test process, reused by each call: stderr.txt is overwritten, while the data
    // folder carries over to the next run.
    fs::path dir = fs::temp_directory_path() / ("cf_program_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string err = (dir / "stderr.txt").string();
    std::string cmd = std::string(CF_GAME_BINARY) + " " + args + " --data-dir " + (dir / "data").string() + " 2>" + err;
    int raw = std::system(cmd.c_str());
    std::ifstream in(err);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text};
}

}  // namespace

TEST(Program, HeadlessRunWritesAReport) {
    fs::path report = fs::temp_directory_path() / ("cf_report_" + std::to_string(::getpid()) + ".json");
    ProgramRun r = RunGame(std::string("--headless --frames 120 --assets ") + CF_TEST_FIXTURES + " --scene empty --report " +
                    report.string());
    // Stops here on failure, as the report may not exist then.
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(report);
    nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["scene"], "empty");
    EXPECT_EQ(j["frames"], 120);
    // 120 frames make 2 seconds, so a headless frame simulates 1/60 s.
    EXPECT_NEAR(j["simulatedSeconds"].get<double>(), 2.0, 1e-3);
    EXPECT_EQ(j["frameTime"]["count"], 120);
    EXPECT_TRUE(j["state"].is_object());
}

TEST(Program, BadCommandLinesAndScenes) {
    struct Case {
        std::string args;
        // The table expects 2 for an option or value that is refused, and 1 when the command line
        // is accepted but the scene or input script fails.
        int status;
        std::string mention;
    } cases[] = {
        {"--bogus", 2, "unknown option '--bogus'"},
        {"--frames ten", 2, "--frames"},
        {"--size 12", 2, "--size"},
        {"--service-faults open=explode", 2, "unknown fault 'explode'"},
        {"--service-latency -1", 2, "--service-latency"},
        {"--games-service maybe", 2, "--games-service"},
        {"--headless --frames 1 --assets " + std::string(CF_TEST_FIXTURES) + " --scene missing_scene", 1, "missing_scene"},
        {"--headless --frames 60 --assets " + std::string(CF_TEST_FIXTURES) + " --scene empty --input " +
             std::string(CF_TEST_FIXTURES) + "/never_ready.json",
         1, "ready_for_shot"},
        {"--headless --frames 1 --assets " + std::string(CF_TEST_FIXTURES) + " --scene empty --input /nonexistent.json", 1,
         "nonexistent"},
    };
    for (auto& c : cases) {
        ProgramRun r = RunGame(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.output.find(c.mention), std::string::npos) << c.args << ": " << r.output;
    }
}
