// The installed tree stands on its own: the binary from bin/ finds its content and sound bank under
// share/ with no flags, from any working directory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty string, so it can be used in failure messages without
// a check.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives the command's exit status, or -1 if the shell was ended by a signal.
int Shell(const std::string& cmd) {
    int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

TEST(Install, TheInstalledGamePlaysAHoleHeadlessWithItsOwnContentAndSounds) {
    const fs::path root = fs::temp_directory_path() / ("cf_install_" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier failed run is cleared first; old
    // files could otherwise satisfy the existence checks.
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path prefix = root / "prefix";
    // Installs the existing build tree into the temporary prefix. The install log lies beside the
    // prefix, not in it, and is printed if the step fails.
    ASSERT_EQ(Shell(std::string("\"") + CF_CMAKE_COMMAND + "\" --install \"" + CF_BINARY_DIR + "\" --prefix \"" +
                  prefix.string() + "\" >\"" + (root / "install.txt").string() + "\" 2>&1"),
              0)
        << ReadAll(root / "install.txt");

    for (const char* file : {"bin/cinderfairway", "share/cinderfairway/assets/scenes/Hole01.json",
                             "share/cinderfairway/sounds/manifest.json", "share/applications/cinderfairway.desktop",
                             "share/metainfo/io.github.cinderfairway.CinderFairway.metainfo.xml",
                             "share/icons/hicolor/48x48/apps/cinderfairway.png",
                             "share/icons/hicolor/256x256/apps/cinderfairway.png"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    EXPECT_FALSE(fs::exists(prefix / "share/cinderfairway/assets/scenes/authoring")) << "authoring scripts ship";

    // From an unrelated folder, with no --assets: the game must not fall back to the checkout.
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path report = root / "report.json", log = root / "game.log";
    // The shell changes folder only for this command, so the test process keeps its own working
    // directory. Data, report and log get full paths, because relative ones would end up in
    // `elsewhere`.
    const std::string cmd = "cd \"" + elsewhere.string() + "\" && \"" + (prefix / "bin/cinderfairway").string() +
                            "\" --headless --level 0 --frames 240 --data-dir \"" + (root / "data").string() +
                            "\" --report \"" + report.string() + "\" --log \"" + log.string() + "\" 2>\"" +
                            (root / "stderr.txt").string() + "\"";
    // An ASSERT, since without a successful run there is no report to parse.
    ASSERT_EQ(Shell(cmd), 0) << ReadAll(root / "stderr.txt");
    const nlohmann::json j = nlohmann::json::parse(ReadAll(report));
    EXPECT_EQ(j["scene"], "Hole01");
    const std::string text = ReadAll(log);
    const fs::path share = prefix / "share/cinderfairway";
    // The log must name the installed folders. A zero status alone would not tell which copy of
    // the content was used.
    EXPECT_NE(text.find("content from " + (share / "assets").string()), std::string::npos) << text;
    EXPECT_NE(text.find("sounds from " + (share / "sounds").string()), std::string::npos) << text;
    EXPECT_EQ(text.find("AudioClip"), std::string::npos) << "a clip did not load:\n" << text;
    EXPECT_EQ(text.find(CF_SOURCE_DIR), std::string::npos) << "the installed game read the checkout:\n" << text;
    // A failed ASSERT returns before this line, so the folder with its logs stays for inspection.
    fs::remove_all(root);
}
