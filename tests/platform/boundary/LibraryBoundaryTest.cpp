// The game above the engine layer never sees SDL, Box2D, OpenAL or SQLite: those headers sit on the
// default include path on Debian, so the linker cannot catch a stray include. This scan does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::regex& LibraryInclude() {
    // Anchored to the start of the line, with blanks allowed around the hash, so a header named in
    // a comment does not count. SDL is caught both by directory and as a flat name such as
    // SDL_ttf.h. The sqlite3 part has no ending and so catches every header beginning with it.
    static const std::regex re(R"re(^\s*#\s*include\s*[<"]\s*(SDL2?/|SDL[_A-Za-z0-9]*\.h|box2d/|AL/|sqlite3))re",
                               std::regex::ECMAScript);
    return re;
}

bool IsSource(const fs::path& p) {
    // The comparison is exact and case-sensitive; a file with another extension is not scanned
    // until it is added here.
    const auto ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// Lists "file:line: text" for every library include under root, skipping the allowed subtree.
std::vector<std::string> Offenders(const fs::path& root, const fs::path& allowed) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        // Compares path text only. With src/platform allowed, src/platform/audio/A.h becomes
        // audio/A.h and is skipped, while src/hole/A.h becomes ../hole/A.h and is scanned.
        const auto rel = entry.path().lexically_relative(allowed);
        if (!rel.empty() && *rel.begin() != "..") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            if (std::regex_search(line, LibraryInclude()))
                found.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
        }
    }
    return found;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace

// Tests the pattern on its own, since a pattern that matched nothing would let both scans below
// pass.
TEST(LibraryBoundary, PatternCatchesEveryLibraryHeader) {
    for (const char* line : {"#include <SDL2/SDL.h>", "#include <SDL.h>", "  #  include <box2d/box2d.h>",
                             "#include <AL/al.h>", "#include <sqlite3.h>", "#include \"SDL_ttf.h\""})
        EXPECT_TRUE(std::regex_search(std::string(line), LibraryInclude())) << line;
    for (const char* line : {"#include \"platform/audio/AudioSource.h\"", "#include <nlohmann/json.hpp>",
                             "// no <SDL2/SDL.h> here", "#include \"hole/common/TheBall.h\""})
        EXPECT_FALSE(std::regex_search(std::string(line), LibraryInclude())) << line;
}

TEST(LibraryBoundary, GameCodeIncludesNoLibraryHeader) {
    const fs::path src = fs::path(CF_SOURCE_DIR) / "src";
    // Fails clearly when the source path is wrong or the exempt directory has moved, before the
    // scan relies on either.
    ASSERT_TRUE(fs::is_directory(src / "platform"));
    const auto found = Offenders(src, src / "platform");
    EXPECT_TRUE(found.empty()) << Join(found);
}

TEST(LibraryBoundary, GameTestsIncludeNoLibraryHeader) {
    const fs::path tests = fs::path(CF_SOURCE_DIR) / "tests";
    // The engine layer's own tests may use the libraries directly, so their subtree is exempt,
    // just as the layer itself is under src.
    const auto found = Offenders(tests, tests / "platform");
    EXPECT_TRUE(found.empty()) << Join(found);
}
