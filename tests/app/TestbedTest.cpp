// Every testbed scene opens by its name alone, as `--scene` promises, and runs headless.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace fs = std::filesystem;

// The game gets only the file's stem as the scene name, and a run passes when it exits with 0 and
// its report shows the expected state.
TEST(Testbeds, EachOpensWithSceneAndRuns) {
    fs::path dir = fs::path(CF_SOURCE_DIR) / "assets" / "scenes" / "testbeds";
    size_t seen = 0;
    for (auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        ++seen;
        std::string name = entry.path().stem().string();
        // The process id keeps test processes running at the same time from sharing a report; each
        // pass reuses the path and removes the file once it is read.
        fs::path report = fs::temp_directory_path() / ("cf_testbed_" + std::to_string(::getpid()) + ".json");
        GameRun r = GameRun::Of("--headless --frames 120 --assets " + (fs::path(CF_SOURCE_DIR) / "assets").string() +
                                " --scene " + name + " --report " + report.string());
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        std::ifstream in(report);
        nlohmann::json j = nlohmann::json::parse(in);
        std::ifstream sceneFile(entry.path());
        // The raw scene text is searched for the quoted component name, and the result picks which
        // part of the report is checked.
        const bool startUp = std::string(std::istreambuf_iterator<char>(sceneFile), {}).find("\"PreLoadScene\"") !=
                             std::string::npos;
        if (startUp)  // a start-up scene goes on into the menu's opening
            EXPECT_TRUE(j["state"].contains("opening")) << name;
        else
            EXPECT_EQ(j["scene"], name);
        fs::remove(report);
    }
    // Without this an empty directory would pass without one run.
    EXPECT_GT(seen, 0u) << "no testbed scenes";
}
