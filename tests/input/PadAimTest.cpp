// The keyboard and game-controller aim against the mouse gesture, played through the real game binary
// on the first hole: the same angle and power put the ball in the same place.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "input/PadInput.h"

namespace fs = std::filesystem;
using com::quillonstudio::input::PadInput;
using nlohmann::json;

namespace {

struct GameRun {
    int status = -1;
    json report;
    std::string errors;
};

// Plays `steps` on Hole01 headless and returns the report written at the end.
GameRun Play(const std::string& name, const json& steps, int frames = 900) {
    const fs::path dir = fs::temp_directory_path() / ("cf_pad_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.json") << json{{"steps", steps}}.dump();
    const std::string cmd = std::string(CF_GAME_BINARY) + " --headless --seed 7 --scene Hole01 --frames " +
                            std::to_string(frames) + " --data-dir " + (dir / "data").string() + " --input " +
                            (dir / "script.json").string() + " --report " + (dir / "report.json").string() +
                            " 2>" + (dir / "stderr.txt").string();
    GameRun r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(dir / "stderr.txt");
    std::stringstream text;
    text << err.rdbuf();
    r.errors = text.str();
    std::ifstream in(dir / "report.json");
    if (in) r.report = json::parse(in, nullptr, false);
    fs::remove_all(dir);
    return r;
}

json Step(json j) { return j; }

// Holds `key` for exactly `frames` frames.
void Hold(json& steps, const char* key, int frames) {
    steps.push_back(Step({{"do", "keyDown"}, {"key", key}}));
    steps.push_back(Step({{"wait", frames}, {"do", "keyUp"}, {"key", key}}));
}

}  // namespace

TEST(PadAim, TheKeyboardAimPutsTheBallWhereTheSameMouseShotDoes) {
    // From the starting aim (45°, half power): 20 frames of Right turn it to 30°, 24 of Down take the power
    // to 0.3, at the controls' coarse speeds and 60 frames a second.
    static_assert(PadInput::START_ANGLE == 45.0f && PadInput::TURN_SPEED == 45.0f);
    static_assert(PadInput::START_POWER == 0.5f && PadInput::POWER_SPEED == 0.5f);
    json keys = json::array({Step({{"until", "ready_for_shot"}})});
    Hold(keys, "RightArrow", 20);
    Hold(keys, "DownArrow", 24);
    keys.push_back(Step({{"wait", 5}, {"do", "key"}, {"key", "Space"}}));
    const GameRun keyboard = Play("keys", keys);
    const GameRun mouse = Play("mouse", json::array({Step({{"do", "shot"}, {"angle", 30}, {"power", 0.3}})}));

    ASSERT_EQ(keyboard.status, 0) << keyboard.errors;
    ASSERT_EQ(mouse.status, 0) << mouse.errors;
    const json& k = keyboard.report["state"]["hole"];
    const json& m = mouse.report["state"]["hole"];
    ASSERT_TRUE(k.is_object() && m.is_object());
    EXPECT_EQ(k["numberOfStrikes"], 1);
    EXPECT_EQ(m["numberOfStrikes"], 1);
    const float kx = k["ball"]["position"][0], ky = k["ball"]["position"][1];
    const float mx = m["ball"]["position"][0], my = m["ball"]["position"][1];
    EXPECT_GT(kx, 1.0f) << "the ball never left the tee";
    EXPECT_NEAR(kx, mx, 0.05f);
    EXPECT_NEAR(ky, my, 0.05f);
}

TEST(PadAim, AControllerAimsAndStrikesAndUnpluggingMidAimTakesTheShotBack) {
    json strike = json::array({Step({{"do", "padConnect"}}), Step({{"until", "ready_for_shot"}}),
                               Step({{"do", "padAxis"}, {"axis", "TriggerRight"}, {"value", 1.0}}),
                               Step({{"wait", 30}, {"do", "padAxis"}, {"axis", "TriggerRight"}, {"value", 0.0}}),
                               Step({{"wait", 5}, {"do", "pad"}, {"pad", "A"}})});
    // Time for the strike to come to rest and be counted (the ball runs on past the green for a while).
    const GameRun struck = Play("strike", strike, 1500);
    ASSERT_EQ(struck.status, 0) << struck.errors;
    EXPECT_EQ(struck.report["state"]["hole"]["numberOfStrikes"], 1);

    auto aimThenA = [](bool unplugFirst) {
        json steps = json::array({Step({{"do", "padConnect"}}), Step({{"until", "ready_for_shot"}}),
                                  Step({{"do", "padAxis"}, {"axis", "LeftX"}, {"value", -0.8}})});
        steps.push_back(unplugFirst ? Step({{"wait", 40}, {"do", "padDisconnect"}}) : Step({{"wait", 40}}));
        steps.push_back(Step({{"wait", 2}, {"do", "pad"}, {"pad", "A"}}));
        return steps;
    };
    // Kept plugged in, the same aim strikes; unplugged, the button comes too late: the aim is gone.
    const GameRun kept = Play("kept", aimThenA(false));
    ASSERT_EQ(kept.status, 0) << kept.errors;
    EXPECT_EQ(kept.report["state"]["hole"]["numberOfStrikes"], 1);
    const GameRun cancelled = Play("unplug", aimThenA(true));
    ASSERT_EQ(cancelled.status, 0) << cancelled.errors;
    EXPECT_EQ(cancelled.report["state"]["hole"]["numberOfStrikes"], 0);
    EXPECT_EQ(cancelled.report["state"]["inputState"], "FREE");
}
