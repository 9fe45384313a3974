#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/input/InputEvent.h"

namespace platform {

class Object;

// A timed sequence of touches, mouse and key events read from a JSON file
// (docs/input-script.md), fed into the same queue as live input. Steps run in
// order; each may wait for a frame, a time, or a named condition that game
// code publishes. A condition that does not come true in time fails the run.
class InputScript {
public:
    enum class Status { Running, Finished, Failed };

    // Reads and checks a script file; false with a message naming the step.
    bool Load(const std::string& path, std::string* error);
    // The same for script text; `source` names it in messages.
    bool Parse(const std::string& text, std::string* error, const std::string& source = "input script");

    // Once per frame, before the devices are sampled: appends the events due
    // now. `now` is unscaled seconds; `screen` the logical size in pixels.
    void Tick(float now, Vector2 screen, std::deque<InputEvent>& out);

    // What a recorded run needs besides its events, read from the file's top
    // level; each is absent when the file does not give it.
    struct RunSettings {
        std::optional<uint64_t> seed;
        std::optional<std::string> scene;
        std::optional<int> level;
        std::optional<int> fps;
        // One entry per frame of a recorded windowed run: its duration in seconds.
        std::vector<float> frameTimes;
    };
    const RunSettings& settings() const { return settings_; }

    Status status() const { return status_; }
    bool failed() const { return status_ == Status::Failed; }
    bool finished() const { return status_ == Status::Finished; }
    const std::string& failureMessage() const { return failure_; }
    size_t stepCount() const { return steps_.size(); }

    // Named conditions a step can wait for ("until"). A published value
    // stays until published again; a registered predicate is asked each frame
    // and is dropped once its owner (if given) is destroyed.
    static void Publish(const std::string& name, bool value);
    static void RegisterCondition(const std::string& name, std::function<bool()> predicate,
                                  const Object* owner = nullptr);
    static void UnregisterCondition(const std::string& name);
    static bool ConditionHolds(const std::string& name);
    // Forgets every condition and signal (a new run starts clean).
    static void ClearConditions();

    // Named events ("stroke_ended"): a step waiting "until" one goes on once
    // it has been signalled after the wait began; what happened before does
    // not count. Declaring makes the name an event before its first signal.
    static void DeclareSignal(const std::string& name);
    static void Signal(const std::string& name);
    static uint64_t SignalCount(const std::string& name);
    static bool IsSignal(const std::string& name);

    // The program's answers to the "report" and "quit" steps. A report path
    // arrives resolved against the script's folder. Without a writer a report
    // step fails the run; without a quit handler, quit asks the current engine.
    using ReportWriter = std::function<bool(const std::string& path, std::string* error)>;
    static void SetReportWriter(ReportWriter writer);
    using QuitHandler = std::function<void()>;
    static void SetQuitHandler(QuitHandler handler);

    // A high-level step ("do": name) that expands into primitive steps, e.g. a
    // shot into press, rest, pull and release. The expander writes the steps;
    // false with a message when the step's parameters are wrong.
    using Expander =
        std::function<bool(const nlohmann::json& step, std::vector<nlohmann::json>& out, std::string* error)>;
    static void RegisterExpander(const std::string& action, Expander expander);

    // The "click" step ({"do": "click", "object": "Canvas/Panel/Button"}) taps
    // the middle of an object named by its path of names. The locator answers
    // with that point in screen pixels once the object can be clicked, or
    // nothing yet; the step waits for it up to its timeout.
    using ObjectLocator = std::function<std::optional<Vector2>(const std::string& path)>;
    static void SetObjectLocator(ObjectLocator locator);

    // The "branch" step ({"do": "branch"}) hands the run to the program at
    // that point of the frame. The handler answers with script text (a list
    // of steps), which plays on from there in the same frame, as if the file
    // had held those steps after the branch. It may never return (a process
    // that forks a copy of itself per answer). Without a handler, or when it
    // answers false, the run fails with its message.
    using BranchHandler = std::function<bool(std::string* steps, std::string* error)>;
    static void SetBranchHandler(BranchHandler handler);

private:
    enum class When { Now, AtFrame, AtTime, AfterFrames, AfterSeconds };
    enum class Action {
        None, Press, Move, Release, Cancel, Tap, KeyDown, KeyUp, KeyPress, Wheel,
        PadDown, PadUp, PadPress, PadAxisTo, PadConnect, PadDisconnect, Pause, Resume, FocusLost, Report, Quit,
        Click, Branch
    };
    enum class Phase { Timing, Condition, Acting };

    struct Step {
        int number = 0;  // position in the file, from 1
        When when = When::Now;
        int frames = 0;
        float seconds = 0.0f;
        std::string until;
        float timeoutSeconds = 30.0f;
        int timeoutFrames = -1;
        Action action = Action::None;
        PointerSource device = PointerSource::Touch;
        int64_t id = 0;
        bool hasPosition = false;
        Vector2 position;
        bool fraction = false;
        int overFrames = 0;
        KeyCode key = KeyCode::None;
        Vector2 wheel;
        PadButton padButton = PadButton::A;
        PadAxis padAxis = PadAxis::LeftX;
        float value = 0.0f;
        std::string file;  // a report's path, relative to the script's folder
        std::string object;  // what a click taps: a path of object names
    };

    bool ParseTopLevel(const nlohmann::json& doc, bool* fraction, std::vector<nlohmann::json>* steps,
                       std::string* error);
    bool ParseSteps(const nlohmann::json& list, bool fraction, int depth, std::string* error);
    bool ConditionMet(const Step& s) const;
    bool ParseStep(const nlohmann::json& j, bool fraction, int depth, std::string* error);
    bool Due(const Step& s) const;
    bool Act(const Step& s, Vector2 screen, std::deque<InputEvent>& out);
    void Emit(const Step& s, Vector2 at, std::deque<InputEvent>& out);
    bool WriteReport(const Step& s);
    bool Click(const Step& s, std::deque<InputEvent>& out);
    bool Branch(const Step& s);
    void Quit();
    void Fail(const std::string& message);
    void NextStep();

    std::string source_ = "input script";
    std::string folder_;  // where report paths start; empty: the working directory
    RunSettings settings_;
    std::vector<Step> steps_;
    Status status_ = Status::Running;
    std::string failure_;

    bool started_ = false;
    float startTime_ = 0.0f;
    int frame_ = 0;
    float time_ = 0.0f;
    size_t current_ = 0;
    Phase phase_ = Phase::Timing;
    int stepFrame_ = 0;  // when the current step became current
    float stepTime_ = 0.0f;
    int waitFrame_ = 0;  // when its condition wait began
    float waitTime_ = 0.0f;
    uint64_t waitSignals_ = 0;  // the awaited event's count when the wait began
    int actedFrames_ = 0;
    float actTime_ = 0.0f;  // when the current step began to act
    Vector2 moveFrom_;
    std::map<std::pair<int, int64_t>, Vector2> lastPosition_;
};

}  // namespace platform
