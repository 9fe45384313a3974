#include "platform/input/InputScriptRecorder.h"

#include <fstream>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace platform {

using nlohmann::ordered_json;

namespace {

// The script step that queues `e` again.
ordered_json StepFor(const InputEvent& e, int frame) {
    ordered_json step;
    step["frame"] = frame;
    auto pointer = [&](const char* action) {
        step["do"] = action;
        if (e.source == PointerSource::Mouse) {
            step["device"] = "mouse";
            step["button"] = e.id;
        } else if (e.id != 0) {
            step["finger"] = e.id;
        }
        step["x"] = e.position.x;
        step["y"] = e.position.y;
    };
    switch (e.type) {
        case InputEventType::PointerDown:
            pointer("press");
            break;
        case InputEventType::PointerMove:
            pointer("move");
            break;
        case InputEventType::PointerUp:
            pointer("release");
            break;
        case InputEventType::PointerCancel:
            pointer("cancel");
            break;
        case InputEventType::Wheel:
            step["do"] = "wheel";
            step["dx"] = e.wheel.x;
            step["dy"] = e.wheel.y;
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            step["do"] = e.type == InputEventType::KeyDown ? "keyDown" : "keyUp";
            step["key"] = std::string(KeyCodeName(e.key));
            break;
        case InputEventType::FocusLost:
            step["do"] = "focusLost";
            break;
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp:
            step["do"] = e.type == InputEventType::PadButtonDown ? "padDown" : "padUp";
            step["pad"] = std::string(PadButtonName(e.padButton));
            break;
        case InputEventType::PadAxisMotion:
            step["do"] = "padAxis";
            step["axis"] = std::string(PadAxisName(e.padAxis));
            step["value"] = e.value;
            break;
        case InputEventType::PadAdded:
        case InputEventType::PadRemoved:
            step["do"] = e.type == InputEventType::PadAdded ? "padConnect" : "padDisconnect";
            break;
        case InputEventType::AppPause:
        case InputEventType::AppResume:
            step["do"] = e.type == InputEventType::AppPause ? "pause" : "resume";
            break;
    }
    return step;
}

}  // namespace

void InputScriptRecorder::Capture(const std::deque<InputEvent>& queue, size_t held) {
    ++frame_;
    for (size_t i = held; i < queue.size(); ++i) {
        // Keys the script cannot name never reach the game either.
        if ((queue[i].type == InputEventType::KeyDown || queue[i].type == InputEventType::KeyUp) &&
            queue[i].key == KeyCode::None)
            continue;
        steps_.push_back(StepFor(queue[i], frame_));
    }
}

ordered_json InputScriptRecorder::ToJson(const InputScript::RunSettings& settings) const {
    ordered_json script;
    script["comment"] = "Recorded by cinderfairway --record; play back with --input.";
    if (settings.seed)
        script["seed"] = *settings.seed;
    if (settings.scene)
        script["scene"] = *settings.scene;
    if (settings.level)
        script["level"] = *settings.level;
    if (settings.fps)
        script["fps"] = *settings.fps;
    if (!frameTimes_.empty())
        script["frameTimes"] = frameTimes_;
    script["units"] = "px";
    script["steps"] = steps_;
    return script;
}

bool InputScriptRecorder::Write(const std::string& path, const InputScript::RunSettings& settings,
                                std::string* error) const {
    // One step a line: long recordings stay readable and diff well.
    ordered_json script = ToJson(settings);
    ordered_json steps = std::move(script["steps"]);
    script.erase("steps");
    std::string head = script.dump();
    head.pop_back();  // the closing brace; the steps follow
    std::ofstream out(path, std::ios::trunc);
    if (out) {
        out << head << (script.empty() ? "" : ",") << "\n \"steps\": [";
        for (size_t i = 0; i < steps.size(); ++i) out << (i ? ",\n  " : "\n  ") << steps[i].dump();
        out << "\n ]}\n";
    }
    if (!out) {
        if (error)
            *error = "cannot write the recorded input to " + path;
        return false;
    }
    return true;
}

}  // namespace platform
