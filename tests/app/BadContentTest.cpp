// Bad content must fail loudly: a headless run stops with exit status 1 and a
// message naming the fault; a window shows the message; what can be put right
// (a clamped hole number, a missing language table) warns once.

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "GameRun.h"

namespace fs = std::filesystem;

namespace {

// A start-up scene whose level list opens Hole01, with two language tables.
const char* kStart = R"({"objects": [
  {"name": "SceneSwitcher", "components": [
    {"type": "SceneList", "id": "levels", "list": [{"sceneName": "Hole01", "fileName": "Hole01", "pair": 2}]},
    {"type": "SceneSwitcher", "sceneList": "levels"}]},
  {"name": "LocalizationManager", "components": [{"type": "LocalizationManager", "languageList": [
    {"languageFile": "lang/English.txt", "languageID": "English"}]}]},
  {"name": "PreLoad", "components": [{"type": "PreLoadScene"}]}]})";

// The smallest hole the tests treat as good: one named object without components.
const char* kGoodHole = R"({"objects": [{"name": "Quiet"}]})";

// Repeats `open` and `close` equally often around `inner`, so the result stays balanced: Nested(2,
// "[", "", "]") gives "[[]]". Depth is then the only thing wrong with the nested cases below.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// An assets folder of a few files; everything not given is the good default.
class Content {
public:
    // Taken by value because the defaults are added to the map. The folder lives exactly as long
    // as the object, so a Content must stay in scope until its game run has returned and its
    // screenshot has been read.
    explicit Content(std::map<std::string, std::string> files) {
        static int made = 0;
        // The process id keeps parallel test processes apart, and the counter keeps objects of one
        // process apart; the window test holds two at the same time.
        dir_ = fs::temp_directory_path() / ("cf_bad_content_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
        // try_emplace leaves an existing key alone, so a file given by the test wins over the
        // default, even when its text is empty.
        files.try_emplace("scenes/Start.json", kStart);
        files.try_emplace("scenes/Hole01.json", kGoodHole);
        files.try_emplace("lang/English.txt", "Hole01=The first hole\n");
        for (auto& [path, text] : files) {
            // Leaving a file out of the map would bring in the default. This marker occupies the
            // key, so the default is not added, and then no file is written. An empty text is
            // different: it creates an empty file.
            if (text == "<absent>") continue;
            fs::create_directories((dir_ / path).parent_path());
            // Binary mode and a std::string write the bytes as they are, including the NUL byte of
            // the binary case.
            std::ofstream(dir_ / path, std::ios::binary) << text;
        }
        // Made even when no prefab is given, so that the folder exists in each run and a missing
        // prefab is the only fault in its case.
        fs::create_directories(dir_ / "prefabs");
    }
    ~Content() {
        // With an error code remove_all reports failure without throwing a filesystem error, which
        // must not leave a destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // `more` comes after the defaults, so a test that names --frames again puts its own value
    // behind the 30.
    std::string Args(const std::string& more = "") const { return "--headless --frames 30 --assets " + dir_.string() + " " + more; }
    fs::path dir() const { return dir_; }

private:
    fs::path dir_;
};

// Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Counts pixels whose red, green and blue are all above 180, which tells light lettering from a
// dark or strongly coloured background.
size_t LightPixels(const fs::path& png) {
    int w = 0, h = 0, n = 0;
    // The last argument makes stb_image deliver three channels whatever the PNG holds; the stride
    // of 3 in the loop below relies on it.
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    if (!pixels) {
        // The explicit failure is needed because the 0 returned next would satisfy the check that
        // good content shows fewer than 20 light pixels.
        ADD_FAILURE() << "no screenshot " << png;
        return 0;
    }
    size_t light = 0;
    for (int i = 0; i < w * h; ++i) light += pixels[i * 3] > 180 && pixels[i * 3 + 1] > 180 && pixels[i * 3 + 2] > 180;
    stbi_image_free(pixels);
    return light;
}

}  // namespace

TEST(BadContent, EveryFaultStopsAHeadlessRunWithItsMessage) {
    std::string binary("{\"objects\": []}");
    // Overwrites the `b` of "objects" with a NUL byte. The string keeps its length, so the bytes
    // after the NUL reach the file as well.
    binary[3] = '\0';
    // One fault per case: the files that differ from the good defaults, extra arguments, and
    // fragments that must all occur in stderr. Fragments rather than whole messages leave the
    // wording around them free.
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::string args;
        std::vector<std::string> mentions;
    } cases[] = {
        {"garbage hole", {{"scenes/Hole01.json", "garbage{"}}, "", {"scenes/Hole01.json", "not valid JSON"}},
        {"empty hole", {{"scenes/Hole01.json", ""}}, "", {"Hole01.json", "the file is empty"}},
        {"binary hole", {{"scenes/Hole01.json", binary}}, "", {"Hole01.json", "not a text file"}},
        {"unknown component", {{"scenes/Hole01.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})"}},
         "", {"scenes/Hole01.json", "'A'", "unknown component type 'Nope'"}},
        {"missing prefab", {{"scenes/Hole01.json", R"({"objects": [{"prefab": "Gone"}]})"}}, "", {"unknown prefab 'Gone'"}},
        {"recursive prefab",
         {{"scenes/Hole01.json", R"({"objects": [{"prefab": "A"}]})"},
          {"prefabs/A.json", R"({"root": {"name": "A", "children": [{"prefab": "B"}]}})"},
          {"prefabs/B.json", R"({"root": {"name": "B", "children": [{"prefab": "A"}]}})"}},
         "", {"prefab 'A' contains itself (A > B > A)"}},
        {"empty level list",
         {{"scenes/Start.json", R"({"objects": [{"name": "S", "components": [{"type": "SceneList", "id": "l", "list": []},
            {"type": "SceneSwitcher", "sceneList": "l"}]}, {"name": "P", "components": [{"type": "PreLoadScene"}]}]})"}},
         "", {"the level list is empty"}},
        {"hole missing from the files", {{"scenes/Hole01.json", "<absent>"}}, "", {"hole 0", "'Hole01'", "does not exist"}},
        {"children nested thousands deep",
         {{"scenes/Hole01.json", "{\"objects\": [" + Nested(3000, "{\"name\": \"n\", \"children\": [", "{}", "]}") + "]}"}},
         "", {"Hole01.json", "nested deeper than"}},
        {"comment of deeply nested arrays",
         {{"scenes/Hole01.json", "{\"comment\": " + Nested(100000, "[", "", "]") + ", \"objects\": []}"}},
         "", {"Hole01.json", "nested deeper than"}},
        {"ball radius out of range",
         {{"scenes/Hole01.json", R"({"objects": [{"name": "Ball", "components": [{"type": "Rigidbody2D"},
            {"type": "CircleCollider2D", "radius": 1e20}]}]})"}},
         "", {"scenes/Hole01.json", "'Ball'", "CircleCollider2D.radius", "out of range"}},
        {"position beyond any hole",
         {{"scenes/Hole01.json", R"({"objects": [{"name": "Far", "position": [1e9, 0]}]})"}},
         "", {"'Far'", "field 'position'", "out of range"}},
        {"first scene asked for is garbage", {{"scenes/Broken.json", "]]"}}, "--scene Broken", {"scenes/Broken.json", "not valid JSON"}},
        {"input script nested too deep", {{"deep.json", Nested(5000, "[", "", "]")}}, "--input <dir>/deep.json",
         {"deep.json", "nested deeper than"}},
    };
    for (const Case& c : cases) {
        Content content(c.files);
        std::string args = c.args;
        // The table is built before the case's folder exists, so its path is filled in here; 5 is
        // the length of "<dir>". Only the first occurrence is replaced.
        if (size_t at = args.find("<dir>"); at != std::string::npos) args.replace(at, 5, content.dir().string());
        GameRun r = GameRun::Of(content.Args(args));
        // The exact status matters for the deeply nested cases: a stack overflow would kill the
        // process by a signal, which does not come back as 1.
        EXPECT_EQ(r.status, 1) << c.what << ": " << r.err;
        for (const std::string& m : c.mentions) EXPECT_NE(r.err.find(m), std::string::npos) << c.what << ": '" << m << "' not in\n" << r.err;
    }
}

// The control for the fault cases: with nothing replaced the default files run to status 0, so a
// failure above comes from the file or argument the case changed.
TEST(BadContent, GoodContentStillRunsToTheEnd) {
    Content content(std::map<std::string, std::string>{});
    GameRun r = GameRun::Of(content.Args());
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(BadContent, WhatCanBePutRightWarnsOnceAndPlaysOn) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::string args;
        // The beginning of the expected line, word for word, up to and including the reason.
        std::string warning;
    } cases[] = {
        {"missing language table", {{"lang/English.txt", "<absent>"}}, "", "warning: language table 'lang/English.txt': cannot be read"},
        {"garbage language table", {{"lang/English.txt", "just some words\nand more\n"}}, "",
         "warning: language table 'lang/English.txt': holds no key=value lines"},
        {"hole number past the list", {}, "--level 99", "warning: --level 99: the level list has holes 0 to 0; playing hole 0"},
    };
    for (const Case& c : cases) {
        Content content(c.files);
        GameRun r = GameRun::Of(content.Args(c.args));
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        // Exactly one occurrence is asked for, so both a missing warning and one repeated while
        // the game runs fail the test.
        EXPECT_EQ(Count(r.err, c.warning), 1u) << c.what << ":\n" << r.err;
    }
}

TEST(BadContent, SeedsCoverTheWhole64BitRange) {
    Content content(std::map<std::string, std::string>{});
    // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value; the first bad seed
    // below is one more.
    EXPECT_EQ(GameRun::Of(content.Args("--frames 1 --seed 18446744073709551615")).status, 0);
    // Each value catches a different parsing slip: overflow, a minus sign that C's unsigned
    // parsers would wrap around, and digits followed by letters.
    for (const char* bad : {"18446744073709551616", "-1", "12abc"}) {
        GameRun r = GameRun::Of(content.Args(std::string("--seed ") + bad));
        // A bad command line ends with status 2, while bad content ends with 1.
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("from 0 to 18446744073709551615"), std::string::npos) << r.err;
    }
}

TEST(BadContent, AWindowShowsTheFaultAndTheAudioLibraryStaysQuiet) {
    Content content(std::map<std::string, std::string>{
        {"scenes/Hole01.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})"}});
    // A sound device that cannot open, on any machine: the library's complaints
    // must not reach the terminal.
    fs::path conf = content.dir() / "alsoft.conf";
    // ALSOFT_CONF below points OpenAL Soft at this file, which allows only the ALSA driver and
    // names a device that does not exist.
    std::ofstream(conf) << "[general]\ndrivers = alsa\n[alsa]\ndevice = cf_no_such_device\n";
    // The system's ALSA and GL drivers load plugins that keep what they allocate; under the leak
    // checker the windowed game would fail on their account, not its own (headless runs keep the check).
    const std::map<std::string, std::string> env = {
        {"ALSOFT_CONF", conf.string()}, {"SDL_VIDEODRIVER", "offscreen"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
    fs::path shot = content.dir() / "shot.png";
    // The command line is written out because Content::Args would add --headless, and this test
    // needs a window.
    GameRun r = GameRun::Of("--frames 20 --size 640x360 --assets " + content.dir().string() + " --screenshot " + shot.string(),
                            env);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("unknown component type 'Nope'"), std::string::npos) << r.err;
    // The newline put in front lets the search for a line start also match the very first line of
    // stderr.
    EXPECT_EQ(Count("\n" + r.err, "\nALSA lib"), 0u) << r.err;
    EXPECT_EQ(Count("\n" + r.err, "\nAL lib"), 0u) << r.err;
    // Keeping the library quiet must not hide the failure itself: "Audio" still has to occur once.
    EXPECT_EQ(Count(r.err, "Audio"), 1u) << r.err;
    // The start-up scene draws nothing: the light pixels are the message's letters.
    EXPECT_GT(LightPixels(shot), 150u) << "the message is not on screen";

    // The same run with good content shows that the light pixels belong to the message. The wide
    // gap between the limits, above 150 and below 20, leaves room for small drawing differences.
    Content good(std::map<std::string, std::string>{});
    fs::path quiet = good.dir() / "shot.png";
    GameRun g = GameRun::Of("--frames 20 --size 640x360 --assets " + good.dir().string() + " --screenshot " + quiet.string(),
                            env);
    EXPECT_EQ(g.status, 0) << g.err;
    EXPECT_LT(LightPixels(quiet), 20u) << "good content shows no message";
}
