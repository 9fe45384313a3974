/*
 * Provides the set-up for gesture tests: an engine with the input system, an InputManager, and
 * recorders in place of the golfer and camera. Input scripts go in through Play, the manager turns
 * them into states and calls on the recorders, and the recorders write to one shared log, so the
 * order between golfer and camera is kept. Repeated calls and states are stored once, while
 * amounts are summed or listed in the recorders. Frame also completes pending turn-backs, so tests
 * need no animation to get out of a cancelled shot.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "input/BaseInput.h"
#include "input/CameraTarget.h"
#include "input/GuideTarget.h"
#include "input/InputManager.h"
#include "input/ShotTarget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"

namespace gesture {

using com::quillonstudio::input::BaseInput;
using com::quillonstudio::input::CameraTarget;
using com::quillonstudio::input::GuideTarget;
using com::quillonstudio::input::InputManager;
using com::quillonstudio::input::ShotTarget;
using platform::Vector2;
using State = BaseInput::State;

constexpr float kDt = 1.0f / 60.0f;
// At 100 dpi the drag threshold is 15 px and the cancel circle 30 px; at 720
// px height full power is 216 px beyond the circle.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kDpi = 100.0f;

// Calls in order, a run of the same call kept once.
struct CallLog {
    std::vector<std::string> calls;
    // Only neighbours are merged: A, A, B, A is kept as A, B, A. This makes the log independent of
    // how many frames a drag lasts.
    void Add(const std::string& call) {
        if (calls.empty() || calls.back() != call)
            calls.push_back(call);
    }
};

// The golfer's side: records the calls; its turn-back animation ends when the
// test says so (the fixture ends it after every frame).
class RecordingGolfer : public ShotTarget {
public:
    explicit RecordingGolfer(CallLog& log) : log_(log) {}

    // The answer to OnTouchUp; set it to false to act as a golfer who is not yet in his stance.
    bool strikes = true;
    Vector2 lastPull;
    Vector2 releasePull;
    std::vector<Callback> turningBack;

    void OnTouchDown() override { log_.Add("golfer.OnTouchDown"); }
    void StartShotProcessInput() override { log_.Add("golfer.StartShotProcessInput"); }
    void OnTouchMoved(Vector2 d) override {
        // A zero pull gets its own name, so that resting inside the circle and aiming show up as
        // separate log entries.
        log_.Add(d == Vector2{} ? "golfer.OnTouchMoved(0)" : "golfer.OnTouchMoved");
        lastPull = d;
    }
    bool OnTouchUp(Vector2 d) override {
        log_.Add("golfer.OnTouchUp");
        releasePull = d;
        return strikes;
    }
    void OnTouchCancel(Callback finished) override {
        // The log tells a cancel that waits for the turn-back from one that does not. Only the
        // former leaves something to finish.
        log_.Add(finished ? "golfer.OnTouchCancel(cb)" : "golfer.OnTouchCancel");
        if (finished)
            turningBack.push_back(std::move(finished));
    }
    void FinishTurnBacks() {
        // The list is taken out before the callbacks run. One that cancels again then adds to the
        // emptied list, for the next round, instead of changing the vector being walked.
        auto pending = std::move(turningBack);
        turningBack.clear();
        for (auto& cb : pending) cb();
    }

private:
    CallLog& log_;
};

// The camera's side: records the calls and sums what the gestures moved.
class RecordingCamera : public CameraTarget {
public:
    explicit RecordingCamera(CallLog& log) : log_(log) {}

    // The answer to CancelAnyFreeMovement: true acts as if the touch had stopped a moving camera.
    bool stopsFling = false;
    Vector2 panned;
    float pinched = 0.0f;
    Vector2 dragged;
    float wheel = 0.0f;
    std::vector<std::pair<Vector2, float>> swipes;
    std::vector<std::pair<float, float>> pinchEnds;

    void ReturnToBestPosition(Callback callback) override {
        log_.Add("camera.ReturnToBestPosition");
        if (callback)
            callback();
    }
    bool CancelAnyFreeMovement() override {
        log_.Add("camera.CancelAnyFreeMovement");
        return stopsFling;
    }
    void ShowBallForShot(Callback playerVisible) override {
        log_.Add("camera.ShowBallForShot");
        // Called at once and without a check, so the caller must pass a callback. No frames pass
        // for a camera move.
        playerVisible();
    }
    void HandleCameraInput(Vector2 deltaPosition, float deltaMagnitude) override {
        log_.Add("camera.HandleCameraInput");
        panned += deltaPosition;
        pinched += deltaMagnitude;
    }
    void CameraInputFinished(float deltaMagnitude, float deltaTime) override {
        log_.Add("camera.CameraInputFinished");
        pinchEnds.emplace_back(deltaMagnitude, deltaTime);
    }
    void HandleSingleFingerInput(Vector2 delta) override {
        log_.Add("camera.HandleSingleFingerInput");
        dragged += delta;
    }
    void HandleSwipe(Vector2 swipeDelta, float deltaTime) override {
        log_.Add("camera.HandleSwipe");
        swipes.emplace_back(swipeDelta, deltaTime);
    }
    void HandleScrollZoom(float wheelDelta) override {
        log_.Add("camera.HandleScrollZoom");
        wheel += wheelDelta;
    }

private:
    CallLog& log_;
};

class RecordingGuide : public GuideTarget {
public:
    explicit RecordingGuide(CallLog& log) : log_(log) {}
    bool blocksShot = false;
    void CompletePressDown() override { log_.Add("guide.CompletePressDown"); }
    bool isShotBlocked() override { return blocksShot; }
    void CancelTouch() override { log_.Add("guide.CancelTouch"); }
    void ShouldLoadGuide() override { log_.Add("guide.ShouldLoadGuide"); }

private:
    CallLog& log_;
};

// A headless engine with the real input system and an InputManager whose
// golfer and camera are the recorders above; gestures are enabled. Frames
// record every state the machine shows.
class GestureFixture {
public:
    // The screen is set before the manager exists, because the gesture distances depend on its dpi
    // and height. The closing Sample puts the starting state at the head of the list.
    GestureFixture() {
        platform::Screen::Set(kWidth, kHeight, kDpi);
        input = engine.AddSystem<platform::InputSystem>();
        manager = platform::GameObject::Create("Input")->AddComponent<InputManager>();
        manager->UseTargets(&camera, &golfer, nullptr);
        manager->EnableInput();
        Sample();
    }

    State state() const { return manager->input->inputState; }

    // Samples on both sides of the turn-back. With a single sample at the end, a BLOCKED state
    // that the callback turns into FREE within the same frame would go unrecorded.
    void Frame() {
        engine.Frame(kDt);
        Sample();
        golfer.FinishTurnBacks();
        Sample();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Plays a list of input-script steps, then a few quiet frames.
    void Play(const std::string& steps) {
        // The limit of 600 frames is ten seconds of game time. An assertion that fails here leaves
        // only Play, and the calling test goes on.
        std::string error;
        ASSERT_TRUE(input->StartScriptText(steps, &error)) << error;
        for (int i = 0; i < 600 && input->scriptRunning(); ++i) Frame();
        ASSERT_FALSE(input->scriptRunning()) << "the script did not finish";
        ASSERT_FALSE(input->scriptFailed()) << input->scriptFailure();
        Frames(5);
    }

    void Sample() {
        if (states.empty() || states.back() != state())
            states.push_back(state());
    }

    // The order of these members matters: the recorders hold references to the log, and the engine
    // comes after them so that it is destroyed first, while the targets handed to the manager
    // still exist.
    CallLog log;
    RecordingGolfer golfer{log};
    RecordingCamera camera{log};
    platform::Engine engine;
    platform::InputSystem* input = nullptr;
    InputManager* manager = nullptr;
    std::vector<State> states;
};

// Joins the names with single spaces, so that a failed comparison prints both sequences as
// readable lines. An empty list gives an empty string.
inline std::string Names(const std::vector<State>& states) {
    std::string out;
    for (State s : states) out += std::string(out.empty() ? "" : " ") + platform::EnumName(s);
    return out;
}

inline std::string Names(const std::vector<std::string>& calls) {
    std::string out;
    for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
}

}  // namespace gesture
