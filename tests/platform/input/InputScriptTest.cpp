/*
 * Tests scripted input from the JSON text to what game code reads. A script is parsed into steps,
 * the InputSystem plays the due steps as the engine advances, and the tests read the result
 * through the static Input calls after each frame. Conditions, signals, step expanders and the
 * report writer are set through static InputScript calls, not on one script. The last part records
 * a played run, turns the recording back into a script and compares both runs frame by frame.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

// A fixed step lets script seconds be turned into frames: 0.5 s is 30 of them.
constexpr float kDt = 1.0f / 60.0f;

// Each test gets a new engine, with a screen of 800 by 600 that the fraction tests count on. The
// first Frame() after Start plays script frame 0.
class InputScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(800, 600);
        input = engine.AddSystem<InputSystem>();
    }
    void Start(const std::string& text) {
        std::string error;
        // A failed ASSERT leaves just this helper, not the test that called it; the test is still
        // marked as failed.
        ASSERT_TRUE(input->StartScriptText(text, &error)) << error;
    }
    void Frame() { engine.Frame(kDt); }

    Engine engine;
    InputSystem* input = nullptr;
};

// What one frame should show. With a count of 0 the remaining fields are not looked at, so those
// rows hold fillers.
struct TouchSample {
    int frame;
    int count;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
    bool hasDeltaTime;
    int tapCount;
};

TEST_F(InputScriptTest, PressDragAndReleaseGiveThePhasesAndDeltasFrameByFrame) {
    Start(R"({"steps": [
        {"frame": 1, "do": "press", "x": 100, "y": 200},
        {"wait": 1, "do": "move", "x": 130, "y": 200, "over": 3},
        {"wait": 1},
        {"wait": 1, "do": "release"}
    ]})");
    // The press comes in frame 1. The move starts one frame later and covers 30 px in 3 frames, so
    // x is 110, 120 and 130 in frames 2 to 4. The next wait counts from the end of the move, which
    // gives a still frame 5 and the release in 6. An ended touch is still listed in its last frame
    // and gone in 7.
    const TouchSample expected[] = {
        {0, 0, TouchPhase::Began, {}, {}, false, 0},
        {1, 1, TouchPhase::Began, {100, 200}, {0, 0}, false, 1},
        {2, 1, TouchPhase::Moved, {110, 200}, {10, 0}, true, 1},
        {3, 1, TouchPhase::Moved, {120, 200}, {10, 0}, true, 1},
        {4, 1, TouchPhase::Moved, {130, 200}, {10, 0}, true, 1},
        {5, 1, TouchPhase::Stationary, {130, 200}, {0, 0}, true, 1},
        {6, 1, TouchPhase::Ended, {130, 200}, {0, 0}, true, 1},
        {7, 0, TouchPhase::Began, {}, {}, false, 0},
    };
    for (const TouchSample& e : expected) {
        Frame();
        SCOPED_TRACE("frame " + std::to_string(e.frame));
        ASSERT_EQ(Input::touchCount(), e.count);
        if (e.count == 0)
            continue;
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_NEAR(t.position.x, e.position.x, 1e-3f);
        EXPECT_NEAR(t.position.y, e.position.y, 1e-3f);
        EXPECT_NEAR(t.deltaPosition.x, e.delta.x, 1e-3f);
        EXPECT_NEAR(t.deltaPosition.y, e.delta.y, 1e-3f);
        // A touch has no earlier sample in the frame it begins, so its deltaTime is 0 there and
        // one frame step afterwards.
        EXPECT_NEAR(t.deltaTime, e.hasDeltaTime ? kDt : 0.0f, 1e-5f);
        EXPECT_EQ(t.tapCount, e.tapCount);
    }
    EXPECT_TRUE(input->script()->finished());
    EXPECT_FALSE(input->scriptFailed());
}

TEST_F(InputScriptTest, QuickSecondPressNearTheFirstCountsAsTheSecondTap) {
    // The mouse's left button and a finger count taps alike.
    for (const char* device : {"mouse", "touch"}) {
        SCOPED_TRACE(device);
        std::string d = std::string("\"device\": \"") + device + "\"";
        // Four presses. The second comes 10 frames after the first release and about 5 px away, so
        // it counts 2. The third is at the same spot but a second later, and the fourth is soon
        // enough but 195 px off, so both start again at 1.
        Start(R"({"steps": [
            {"do": "press", )" +
              d + R"(, "x": 300, "y": 300},
            {"wait": 2, "do": "release", )" +
              d + R"(},
            {"wait": 10, "do": "press", )" +
              d + R"(, "x": 305, "y": 302},
            {"wait": 2, "do": "release", )" +
              d + R"(},
            {"waitSeconds": 1.0, "do": "press", )" +
              d + R"(, "x": 305, "y": 302},
            {"wait": 1, "do": "release", )" +
              d + R"(},
            {"wait": 5, "do": "press", )" +
              d + R"(, "x": 500, "y": 300},
            {"wait": 1, "do": "release", )" +
              d + R"(}
        ]})");
        std::vector<int> taps;
        // The script needs about 80 frames; the limit of 120 keeps a stuck script from looping
        // forever.
        for (int i = 0; i < 120 && !input->script()->finished(); ++i) {
            Frame();
            if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
                taps.push_back(Input::GetTouch(0).tapCount);
        }
        // Lets the last release pass, so the next device starts without a touch. Its first press
        // is 200 px from the last one here and counts as 1 again.
        Frame();
        Frame();
        EXPECT_EQ(taps, (std::vector<int>{1, 2, 1, 1}));
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(InputScriptTest, WaitingForAConditionThatNeverComesFailsTheRun) {
    Start(R"([{"do": "tap", "x": 10, "y": 10, "until": "ready_for_shot", "timeout": 0.5}])");
    // The timeout of 0.5 s is 30 frames. After 29 the step must still be waiting, and the two
    // frames that follow must take it over the limit.
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_EQ(input->script()->status(), InputScript::Status::Running);
    Frame();
    Frame();
    EXPECT_TRUE(input->scriptFailed());
    EXPECT_NE(input->scriptFailure().find("\"ready_for_shot\""), std::string::npos) << input->scriptFailure();
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);  // the step's tap never happened

    InputScript::Publish("ready_for_shot", true);
    Frame();
    EXPECT_TRUE(input->scriptFailed());  // a failed run stays failed
}

TEST_F(InputScriptTest, APublishedConditionOrAPredicateReleasesTheStep) {
    // Nothing has registered menu_open when the second step begins to wait for it. An unknown
    // condition counts as not yet met and is no error, so it may be supplied while the script
    // runs.
    Start(R"([{"until": "ready_for_shot", "timeoutFrames": 100, "do": "press", "x": 10, "y": 10},
              {"until": "menu_open", "timeoutFrames": 100, "do": "release"}])");
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    InputScript::Publish("ready_for_shot", true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    bool open = false;
    GameObject* menu = GameObject::Create("menu");
    InputScript::RegisterCondition(
        "menu_open", [&open] { return open; }, menu);
    // The predicate is asked again in later frames: while it returns false the touch rests, and
    // the frame after open turns true plays the release.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    open = true;
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input->script()->finished());

    // A predicate whose owner is gone no longer answers.
    Start(R"([{"until": "lift_ready", "timeoutFrames": 3}])");
    // This predicate always returns true, so the step can only time out if destroying the owner
    // has silenced it. Five frames are enough for the limit of three.
    GameObject* lift = GameObject::Create("lift");
    InputScript::RegisterCondition(
        "lift_ready", [] { return true; }, lift);
    DestroyImmediate(lift);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(input->scriptFailed());
}

TEST_F(InputScriptTest, ScreenFractionsKeysAndWheel) {
    // The script's units apply to steps that name none: 0.5 of 800 and 0.25 of 600 give (400,
    // 150). The move sets its own units and is read as pixels.
    Start(R"({"units": "screen", "steps": [
        {"do": "press", "x": 0.5, "y": 0.25},
        {"wait": 1, "do": "move", "units": "px", "x": 10, "y": 20},
        {"wait": 1, "do": "key", "key": "escape"},
        {"do": "wheel", "dy": -2},
        {"wait": 2, "do": "keyDown", "key": "LeftControl"}
    ]})");
    Frame();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(400, 150));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
    // The wheel step has no wait and so shares this frame with the key press. A "key" step also
    // lets the key go by itself, seen one frame later, while "keyDown" leaves it held.
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -2));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftControl));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
}

TEST_F(InputScriptTest, AbsoluteTimeCountsFromTheScriptsFirstFrame) {
    Start(R"([{"time": 0.5, "do": "press", "x": 1, "y": 1}])");
    int frame = 0;
    // The limit of 100 ends the loop if the press never comes, and the check below then fails.
    while (Input::touchCount() == 0 && frame < 100) {
        Frame();
        ++frame;
    }
    EXPECT_EQ(frame, 31);  // script time is 0 on its first frame, 0.5 thirty frames later
}

TEST_F(InputScriptTest, HighLevelStepsExpandThroughARegisteredExpander) {
    // An expander turns one step into several plain ones, appended to out in playing order.
    // Returning false with a text in error refuses the script.
    InputScript::RegisterExpander(
        "swipe", [](const nlohmann::json& step, std::vector<nlohmann::json>& out, std::string* error) {
            if (!step.contains("from") || !step.contains("to")) {
                *error = "needs \"from\" and \"to\"";
                return false;
            }
            out.push_back({{"do", "press"}, {"pos", step["from"]}});
            out.push_back({{"wait", 1}, {"do", "move"}, {"pos", step["to"]}, {"over", 2}});
            out.push_back({{"wait", 1}, {"do", "release"}});
            return true;
        });
    Start(R"([{"frame": 2, "do": "swipe", "from": [0, 0], "to": [40, 0]}])");
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 8; ++i) {
        Frame();
        if (Input::touchCount() > 0)
            phases.push_back(Input::GetTouch(0).phase);
    }
    // The press is followed by a move over two frames and the release one frame after it, so four
    // frames show a touch. Eight frames leave room for the start in frame 2.
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Ended}));
    std::string error;
    // The expander's refusal comes back from the start call itself, before any frame is run, so a
    // bad high-level step does not fail halfway through a run.
    EXPECT_FALSE(input->StartScriptText(R"([{"do": "swipe"}])", &error));
    EXPECT_NE(error.find("needs \"from\" and \"to\""), std::string::npos) << error;
}

TEST(InputScriptParseTest, BadScriptsAreRefusedWithTheStepNamed) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is a part that the error must contain, not the whole text. Steps and shots are
    // numbered from 1, as the second step in the "press" row shows.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {R"({"units": "cm", "steps": []})", "\"units\""},
        {R"({"step": []})", "unknown field \"step\""},
        {R"({"units": "px"})", "no \"steps\""},
        {R"([{"do": "jump"}])", "step 1: unknown action \"jump\""},
        {R"([{"do": "wait"}, {"do": "press"}])", "step 2: \"press\" needs a position"},
        {R"([{"do": "key", "key": "Hyper"}])", "needs a known \"key\""},
        {R"([{"frame": 1, "wait": 2}])", "only one of"},
        {R"([{"do": "move", "x": 1, "y": 2, "speed": 3}])", "unknown field \"speed\""},
        {R"([{"do": "press", "x": 1}])", "both \"x\" and \"y\""},
        {R"([{"do": "press", "pos": [1, 2], "over": 3}])", "\"over\" belongs to \"move\""},
        {R"([{"frame": -1}])", "whole number"},
        {R"([{"do": "press", "device": "pen", "pos": [1, 2]}])", "\"device\""},
        {R"({"steps": [], "speed": 1})", "unknown field \"speed\""},
        {R"([{"do": "report"}])", "\"report\" needs a \"file\""},
        {R"([{"do": "report", "file": "/etc/cron.d/x"}])", "not an absolute path"},
        {R"([{"do": "report", "file": "runs/../../x.json"}])", "may not leave the script's folder"},
        {R"([{"do": "press", "pos": [1, 2], "file": "a.json"}])", "\"file\" belongs to \"report\""},
        {R"({"shots": [[30]]})", "shot 1: a shot is [angle, power]"},
        {R"({"shots": [], "seed": -4})", "\"seed\""},
        {R"({"shots": [], "frameTimes": [0.016, 0]})", "\"frameTimes\""},
    };
    for (const Case& c : cases) {
        // A new script for each row, so nothing from an earlier refusal can carry over.
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, &error, "t.json")) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
        // rfind with position 0 matches only at the start, so this demands that the error opens
        // with the script's name.
        EXPECT_EQ(error.rfind("t.json", 0), 0u) << error;
    }
    InputScript missing;
    std::string error;
    EXPECT_FALSE(missing.Load("/nonexistent/script.json", &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos);
}

TEST_F(InputScriptTest, AnEventCountsOnlyWhenItComesAfterTheWaitBegan) {
    InputScript::DeclareSignal("stroke_ended");
    InputScript::Signal("stroke_ended");  // an earlier stroke: over before anyone waited
    // The second step begins to wait in frame 2, after both early signals. A signal is a moment
    // and not a lasting state like a published condition, so neither of them may release the step.
    Start(R"([{"wait": 2},
              {"until": "stroke_ended", "timeoutFrames": 50, "do": "press", "x": 5, "y": 5}])");
    InputScript::Signal("stroke_ended");  // still before the wait
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // This one arrives while the step is waiting and well inside its 50 frames, so the press
    // follows in the next frame.
    InputScript::Signal("stroke_ended");
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input->script()->finished());
}

TEST_F(InputScriptTest, ReportStepsWriteBesideTheScriptAndQuitEndsTheRun) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("cf_script_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The inner block closes the stream, so the text is on disk before LoadScript reads it.
        std::ofstream f(dir / "play.json");
        f << R"([{"wait": 2, "do": "report", "file": "runs/mid.json"}, {"do": "quit"},
                 {"do": "press", "x": 1, "y": 1}])";
    }
    std::vector<std::pair<int, std::string>> written;
    // This writer only notes the frame and path and creates no file. The path it gets is already
    // joined to the script's folder, which is what the check on runs/mid.json relies on.
    InputScript::SetReportWriter([&](const std::string& path, std::string*) {
        written.emplace_back(Time::frameCount(), path);
        return true;
    });
    std::string error;
    ASSERT_TRUE(input->LoadScript((dir / "play.json").string(), &error)) << error;
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(fs::path(written[0].second), dir / "runs" / "mid.json");
    EXPECT_TRUE(engine.quitRequested());
    // Quitting counts as finishing, even though the press after it is left unplayed.
    EXPECT_TRUE(input->script()->finished());
    EXPECT_EQ(Input::touchCount(), 0);  // nothing after the quit

    // A writer that fails fails the run, naming the step.
    InputScript::SetReportWriter([](const std::string&, std::string* why) {
        *why = "disk full";
        return false;
    });
    Start(R"([{"do": "report", "file": "r.json"}])");
    Frame();
    EXPECT_TRUE(input->scriptFailed());
    EXPECT_NE(input->scriptFailure().find("step 1: disk full"), std::string::npos) << input->scriptFailure();
    // The writer is set on the class and would outlast this test, so it is taken out again.
    InputScript::SetReportWriter(nullptr);
    fs::remove_all(dir);
}

TEST_F(InputScriptTest, AShotListPlaysItsShotsInOrderThenTheSteps) {
    // A stand-in for the game's shot step: one press at (angle, power x 100).
    InputScript::RegisterExpander("shot", [](const nlohmann::json& step, std::vector<nlohmann::json>& out, std::string*) {
        out.push_back({{"do", "tap"}, {"x", step["angle"]}, {"y", step["power"].get<float>() * 100.0f}});
        out.push_back({{"wait", 3}});
        return true;
    });
    Start(R"({"seed": 42, "scene": "Hole02", "level": 1, "fps": 30, "frameTimes": [0.02, 0.03],
              "shots": [[10, 0.5], [20, 0.25]], "steps": [{"do": "key", "key": "R"}]})");
    // The settings are only read here. The frames below still use the fixture's fixed step, not
    // the script's fps or frameTimes.
    const InputScript::RunSettings& settings = input->script()->settings();
    EXPECT_EQ(settings.seed, 42u);
    EXPECT_EQ(settings.scene, "Hole02");
    EXPECT_EQ(settings.level, 1);
    EXPECT_EQ(settings.fps, 30);
    EXPECT_EQ(settings.frameTimes, (std::vector<float>{0.02f, 0.03f}));
    std::vector<Vector2> presses;
    int keyFrame = -1;
    for (int i = 0; i < 12; ++i) {
        Frame();
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
            presses.push_back(Input::GetTouch(0).position);
        if (Input::GetKeyDown(KeyCode::R))
            keyFrame = i;
    }
    // The power is scaled by 100, so [10, 0.5] is pressed at (10, 50) and [20, 0.25] at (20, 25).
    EXPECT_EQ(presses, (std::vector<Vector2>{{10, 50}, {20, 25}}));
    // Shots start in frames 0 and 3, and the wait of the second puts the key in 6.
    EXPECT_EQ(keyFrame, 6);
}

// A lerp to 1 can miss its end by a rounding (299.67 + (72.0948868 - 299.67)
// is not 72.0948868 in float), and the aim of a shot is read at that end.
TEST_F(InputScriptTest, AMoveOverFramesEndsExactlyOnItsTarget) {
    Start(R"([{"do": "press", "x": 299.67, "y": 100}, {"do": "move", "x": 72.0948868, "y": 100, "over": 4}])");
    for (int i = 0; i < 6; ++i) Frame();
    // Compared exactly on purpose: a tolerance would accept the rounding miss that this test is
    // about.
    EXPECT_EQ(Input::GetTouch(0).position.x, 72.0948868f);
}

// What the game can read in one frame. Touch fields keep their defaults when there is no touch, so
// two empty frames compare equal.
struct Sample {
    int touches = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    int tapCount = 0;
    bool keyDown = false;
    bool mouseDown = false;
    Vector2 scroll;
    float padX = 0.0f;
    bool padA = false;
    // Compares member by member, and plain floats such as padX without a tolerance, so a recorded
    // value has to survive the way through JSON unchanged.
    bool operator==(const Sample&) const = default;
};

// Runs `frames` frames of a fresh engine with `script`, optionally recording,
// and returns what the game saw each frame.
std::vector<Sample> Sampled(const std::string& script, int frames, InputScriptRecorder* recorder) {
    // A new engine for each call keeps held buttons or a connected pad of the first run out of the
    // second.
    Engine engine;
    Screen::Set(800, 600);
    auto* input = engine.AddSystem<InputSystem>();
    // Set before the script starts, so the recording begins with the first frame. The playback run
    // passes null and records nothing.
    input->SetRecorder(recorder);
    std::string error;
    // ASSERT cannot be used in a function that returns a value, so a bad script is reported here
    // and the frames still run.
    EXPECT_TRUE(input->StartScriptText(script, &error)) << error;
    std::vector<Sample> seen;
    for (int i = 0; i < frames; ++i) {
        engine.Frame(kDt);
        Sample s;
        s.touches = Input::touchCount();
        if (s.touches > 0) {
            Touch t = Input::GetTouch(0);
            s.phase = t.phase;
            s.position = t.position;
            s.tapCount = t.tapCount;
        }
        s.keyDown = Input::GetKeyDown(KeyCode::Space);
        s.mouseDown = Input::GetMouseButtonDown(1);
        s.scroll = Input::mouseScrollDelta();
        s.padX = Input::GetPadAxis(PadAxis::LeftX);
        s.padA = Input::GetPadButtonDown(PadButton::A);
        seen.push_back(s);
    }
    return seen;
}

TEST(InputScriptRecorderTest, ARecordedRunPlaysBackToTheSameSamples) {
    // Taps and same-frame presses leave events over for the next frame; the
    // recording must not count those twice.
    const std::string played = R"([
        {"frame": 1, "do": "press", "x": 100.25, "y": 200.5},
        {"wait": 1, "do": "move", "x": 110.7, "y": 210.1, "over": 3},
        {"do": "release"},
        {"do": "tap", "x": 111, "y": 211},
        {"wait": 1, "do": "key", "key": "Space"},
        {"do": "wheel", "dy": 1.5},
        {"do": "press", "device": "mouse", "button": "right", "x": 40, "y": 50},
        {"wait": 2, "do": "release", "device": "mouse", "button": "right"},
        {"do": "press", "finger": 3, "x": 300, "y": 300},
        {"wait": 1, "do": "focusLost"},
        {"do": "padConnect"},
        {"wait": 1, "do": "padAxis", "axis": "LeftX", "value": -0.625},
        {"do": "pad", "pad": "A"}
    ])";
    InputScriptRecorder recorder;
    std::vector<Sample> original = Sampled(played, 20, &recorder);
    nlohmann::ordered_json script = recorder.ToJson({});
    // Each recorded event becomes one step, so the two counts must agree.
    EXPECT_EQ(recorder.eventCount(), script["steps"].size());
    std::vector<Sample> replayed = Sampled(script.dump(), 20, nullptr);
    // Stops the test on a length mismatch, since the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(replayed.size(), original.size());
    for (size_t i = 0; i < original.size(); ++i) EXPECT_TRUE(replayed[i] == original[i]) << "frame " << i;
    // The run did something worth comparing.
    EXPECT_TRUE(std::any_of(original.begin(), original.end(), [](const Sample& s) { return s.keyDown; }));
    EXPECT_TRUE(std::any_of(original.begin(), original.end(), [](const Sample& s) { return s.mouseDown; }));
    // The double tap comes from the tap at (111, 211), which follows shortly after the first press
    // and lies about 15 px from it.
    EXPECT_TRUE(std::any_of(original.begin(), original.end(), [](const Sample& s) { return s.tapCount == 2; }));
    // The axis step and the pad button have no wait between them, so one frame must show both.
    EXPECT_TRUE(std::any_of(original.begin(), original.end(), [](const Sample& s) { return s.padA && s.padX < 0; }));
}

}  // namespace
