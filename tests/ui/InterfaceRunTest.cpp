#include <filesystem>

#include <gtest/gtest.h>

#include "support/GameProcess.h"

using testsupport::ReadJson;
using testsupport::RunProcess;
using testsupport::ScratchDir;

namespace {

// The fixture's reports are written beside the script, so each run plays a
// copy in its own folder.
std::string CopyFixture(const ScratchDir& dir, const std::string& name) {
    std::filesystem::copy_file(std::string(CF_TEST_FIXTURES) + "/" + name, dir / name,
                               std::filesystem::copy_options::overwrite_existing);
    return dir / name;
}

std::string Game(const ScratchDir& dir) {
    return std::string(CF_GAME_BINARY) + " --headless --seed 3 --data-dir " + (dir / "data") + " --service-dir " +
           (dir / "service");
}

// A real hole: the menu opens from the hole's buttons, and over it the
// settings (a value changed there), the encyclopedia, the music player and
// the instructions page, each open while it shows and closed after (the
// page with Escape); the menu closes again.
TEST(InterfaceRun, SettingsWikiAndMusicOpenOverTheMenuOfAHole) {
    ScratchDir dir("interface_panels");
    const std::string script = CopyFixture(dir, "settings_over_menu.json");
    auto run = RunProcess(Game(dir) + " --scene Hole03 --frames 4000 --input " + script + " --report " +
                              (dir / "end.json"),
                          dir / "errors.txt");
    ASSERT_EQ(run.status, 0) << run.errors;

    const nlohmann::json open = ReadJson(dir / "settings_open.json")["state"];
    EXPECT_EQ(open["interface"]["menuOpen"], true);
    EXPECT_EQ(open["interface"]["panelOverMenu"], "settings");
    EXPECT_EQ(open["settings"]["open"], true);
    EXPECT_EQ(open["prefs"]["playIntro"], true);

    const nlohmann::json changed = ReadJson(dir / "settings_changed.json")["state"];
    EXPECT_EQ(changed["settings"]["open"], true);
    EXPECT_EQ(changed["prefs"]["playIntro"], false) << "the intro toggle on the options page switched it off";

    const nlohmann::json closed = ReadJson(dir / "settings_closed.json")["state"];
    EXPECT_EQ(closed["settings"]["open"], false);
    EXPECT_EQ(closed["interface"]["panelOverMenu"], "");
    EXPECT_EQ(closed["interface"]["menuOpen"], true) << "closing the settings leaves the menu open";

    const nlohmann::json wiki = ReadJson(dir / "wiki_open.json")["state"];
    EXPECT_EQ(wiki["interface"]["panelOverMenu"], "wiki");
    EXPECT_GE(wiki["wiki"]["pages"].get<int>(), 1) << "the unlocked holes have their pages";

    const nlohmann::json music = ReadJson(dir / "music_open.json")["state"];
    EXPECT_EQ(music["interface"]["panelOverMenu"], "music");
    EXPECT_EQ(music["music"]["open"], true);
    EXPECT_EQ(music["music"]["playing"], true);
    EXPECT_NE(music["music"]["song"], "");
    EXPECT_EQ(music["music"]["shouldBePlaying"], true);

    const nlohmann::json help = ReadJson(dir / "help_open.json")["state"];
    EXPECT_EQ(help["interface"]["panelOverMenu"], "instructions");
    const nlohmann::json helpClosed = ReadJson(dir / "help_closed.json")["state"];
    EXPECT_EQ(helpClosed["interface"]["panelOverMenu"], "") << "Escape closes the instructions page";
    EXPECT_EQ(helpClosed["interface"]["menuOpen"], true) << "and leaves the menu under it open";

    const nlohmann::json end = ReadJson(dir / "end.json");
    EXPECT_EQ(end["scene"], "Hole03");
    EXPECT_EQ(end["state"]["interface"]["menuOpen"], false);
    EXPECT_EQ(end["state"]["interface"]["panelOverMenu"], "");
    EXPECT_EQ(end["state"]["music"]["open"], false);
    EXPECT_EQ(end["state"]["music"]["playing"], true) << "the song plays on with the player's card closed";
    EXPECT_EQ(end["state"]["prefs"]["playIntro"], false);
}

// From the start-up scene: a hole finished, then the reset of progress from
// the settings over the next hole's menu goes back to the menu scene, whose
// opening brings the first hole's splash with nothing finished.
TEST(InterfaceRun, TheResetFromTheSettingsReturnsToTheMenuSceneWithNoHoleFinished) {
    ScratchDir dir("interface_reset");
    const std::string script = CopyFixture(dir, "reset_from_menu.json");
    auto run = RunProcess(Game(dir) + " --scene TestOpening --level 0 --frames 9000 --input " + script +
                              " --report " + (dir / "end.json"),
                          dir / "errors.txt");
    ASSERT_EQ(run.status, 0) << run.errors;

    const nlohmann::json before = ReadJson(dir / "before_reset.json");
    EXPECT_EQ(before["scene"], "Hole02");
    EXPECT_GE(before["state"]["progress"]["bestScores"]["Hole01"].get<int>(), 1);
    EXPECT_EQ(before["state"]["settings"]["open"], true);

    const nlohmann::json after = ReadJson(dir / "after_reset.json");
    EXPECT_EQ(after["scene"], "Menu");
    EXPECT_EQ(after["state"]["progress"]["bestScores"]["Hole01"], 0);
    EXPECT_EQ(after["state"]["settings"]["open"], false) << "the interface came back fresh, its panels closed";
    EXPECT_EQ(after["state"]["interface"]["menuOpen"], false);

    const nlohmann::json end = ReadJson(dir / "end.json");
    EXPECT_EQ(end["scene"], "Hole01");
    EXPECT_EQ(end["state"]["splash"]["number"], "01");
    EXPECT_EQ(end["state"]["progress"]["bestScores"]["Hole01"], 0);
    EXPECT_EQ(end["state"]["prefs"]["lastPlayedLevel"], 0);
}

}  // namespace
