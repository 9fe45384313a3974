/*
 * Sends one line through each of several logging paths and compares the file, which holds level
 * and stamp, with the capture, which holds bare text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"

using QuillonStudio::Debug::Log;
using QuillonStudio::Debug::LogLevel;

namespace {

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Log, LinesCarryTheFrameAndGameTimeOfTheFrameLoop) {
    if (!Log::SinkEnabled())
        GTEST_SKIP() << "this build discards every log line";
    // The process id keeps test processes running side by side off each other's file.
    auto path = std::filesystem::temp_directory_path() / ("cf_log_" + std::to_string(::getpid()) + ".txt");
    ASSERT_TRUE(Log::OpenFile(path.string()));
    Log::SetConsole(false);
    std::vector<std::string> captured;
    Log::SetCapture([&](LogLevel, const std::string& text) { captured.push_back(text); });
    Log::Stamp now{12, 0.2};
    // Holds now by reference, so changing it below moves the clock; 0.21666 is then printed as
    // 0.217.
    Log::SetClock([&] { return now; });

    Log::W("first");
    now = {13, 0.21666};
    Log::Df("second %d", 2);
    // Joined at once, which fixes the line order and keeps two threads from appending to captured
    // together.
    std::thread([] { Log::E("from a worker"); }).join();
    Log::SetClock(nullptr);
    Log::E("unstamped");

    Log::OpenFile("");
    // The log's settings are static, and this callback refers to a local vector: it must be gone
    // before the test returns.
    Log::SetCapture(nullptr);
    Log::SetConsole(true);
    EXPECT_EQ(Lines(path), (std::vector<std::string>{"W [frame 12 t 0.200] first", "D [frame 13 t 0.217] second 2",
                                                     "E [worker] from a worker", "E unstamped"}));
    // Tests match the game's texts: the capture gets them bare.
    EXPECT_EQ(captured, (std::vector<std::string>{"first", "second 2", "from a worker", "unstamped"}));
    std::filesystem::remove(path);
}

}  // namespace
