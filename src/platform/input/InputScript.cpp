/*
 * Plays a JSON script as device events. Load or Parse turns the text into a flat list of steps,
 * widening high-level steps through registered expanders. Tick, each call of which counts as one
 * frame, then takes the current step through its timing, its condition and its action, and appends
 * events to the caller's queue. Conditions, signals, expanders and handlers are shared by all
 * scripts of the process, while steps and progress belong to one InputScript. An error or a quit
 * during play ends the script.
 */
#include "platform/input/InputScript.h"

#include <filesystem>
#include "platform/engine/JsonText.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/log/Log.h"

namespace platform {

using nlohmann::json;
using QuillonStudio::Debug::Log;

namespace {

// Tolerance for times reached by summing frame durations.
constexpr float kTimeSlack = 1e-4f;
// Levels of expansion allowed before an action is taken to expand into itself: depths 0 to 7 may
// expand, depth 8 is refused.
constexpr int kMaxExpansionDepth = 8;

// What is known under one name: a signal (event, counted in signals), a published value, a
// predicate, or several of these at once. owned tells a predicate that never had an owner from one
// whose owner is gone, which an empty owner reference alone could not.
struct Condition {
    bool event = false;
    uint64_t signals = 0;
    bool published = false;
    bool value = false;
    std::function<bool()> predicate;
    Ref<Object> owner;
    bool owned = false;
};

// A function-local static is built on first use, so names may be registered from other files'
// static initialisers whatever their order. The stores below follow the same pattern.
std::map<std::string, Condition>& Conditions() {
    static std::map<std::string, Condition> table;
    return table;
}

InputScript::ObjectLocator& TheObjectLocator() {
    static InputScript::ObjectLocator locator;
    return locator;
}

InputScript::ReportWriter& TheReportWriter() {
    static InputScript::ReportWriter writer;
    return writer;
}

InputScript::QuitHandler& TheQuitHandler() {
    static InputScript::QuitHandler handler;
    return handler;
}

InputScript::BranchHandler& TheBranchHandler() {
    static InputScript::BranchHandler handler;
    return handler;
}

std::map<std::string, InputScript::Expander>& Expanders() {
    static std::map<std::string, InputScript::Expander> table;
    return table;
}

// Fields a plain step may carry. ParseStep refuses others, so a misspelt key stops the load
// instead of being ignored; a new field must be added here as well as read there.
const std::set<std::string>& KnownKeys() {
    static const std::set<std::string> keys = {
        "frame", "time",   "wait",   "waitSeconds", "until", "timeout", "timeoutFrames",
        "do",    "device", "finger", "button",      "x",     "y",       "pos",
        "units", "over",   "key",    "dx",          "dy",    "comment", "pad", "axis", "value", "file",
        "object"};
    return keys;
}

}  // namespace

// ---- conditions ----

void InputScript::Publish(const std::string& name, bool value) {
    Condition& c = Conditions()[name];
    c.published = true;
    c.value = value;
}

// Sets or replaces the predicate under a name. With an owner, ConditionHolds calls it only while
// the owner reference is set, so a lambda is not run on behalf of an object that is gone.
void InputScript::RegisterCondition(const std::string& name, std::function<bool()> predicate,
                                    const Object* owner) {
    Condition& c = Conditions()[name];
    c.predicate = std::move(predicate);
    c.owned = owner != nullptr;
    c.owner.Reset(const_cast<Object*>(owner));
}

// Removes the predicate. A published value under the name survives and answers from then on;
// without one the whole entry goes, signal count included.
void InputScript::UnregisterCondition(const std::string& name) {
    auto it = Conditions().find(name);
    if (it == Conditions().end())
        return;
    it->second.predicate = nullptr;
    if (!it->second.published)
        Conditions().erase(it);
}

// A predicate outranks a published value, which is the fallback when there is no predicate or its
// owner is gone. An unknown name does not hold, so a script can wait for a name that has yet to be
// registered.
bool InputScript::ConditionHolds(const std::string& name) {
    auto it = Conditions().find(name);
    if (it == Conditions().end())
        return false;
    Condition& c = it->second;
    if (c.predicate && (!c.owned || c.owner))
        return c.predicate();
    return c.published && c.value;
}

void InputScript::ClearConditions() {
    Conditions().clear();
}

// Marks the name as an event without raising it, so that a wait on it looks for raises and not for
// a value.
void InputScript::DeclareSignal(const std::string& name) {
    Conditions()[name].event = true;
}

// Raises are counted, not flagged: a waiting step compares the count with the one it noted at its
// start, so one raise can release several waiters and none has to reset it.
void InputScript::Signal(const std::string& name) {
    Condition& c = Conditions()[name];
    c.event = true;
    ++c.signals;
}

uint64_t InputScript::SignalCount(const std::string& name) {
    auto it = Conditions().find(name);
    return it == Conditions().end() ? 0 : it->second.signals;
}

bool InputScript::IsSignal(const std::string& name) {
    auto it = Conditions().find(name);
    return it != Conditions().end() && it->second.event;
}

void InputScript::SetReportWriter(ReportWriter writer) {
    TheReportWriter() = std::move(writer);
}

void InputScript::SetQuitHandler(QuitHandler handler) {
    TheQuitHandler() = std::move(handler);
}

void InputScript::SetObjectLocator(ObjectLocator locator) {
    TheObjectLocator() = std::move(locator);
}

void InputScript::SetBranchHandler(BranchHandler handler) {
    TheBranchHandler() = std::move(handler);
}

// Registering an action again replaces its expander. ParseStep looks here before the built-in
// actions, so an expander can also take over a built-in name.
void InputScript::RegisterExpander(const std::string& action, Expander expander) {
    Expanders()[action] = std::move(expander);
}

// ---- parsing ----

bool InputScript::Load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error)
            *error = "input script " + path + ": cannot be opened";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), error, path))
        return false;
    // Set after Parse, because Parse clears it; reports are later written relative to this folder.
    folder_ = std::filesystem::path(path).parent_path().string();
    return true;
}

// Resets steps, settings and progress first, so one object can be loaded again, then accepts
// either a bare list of steps or an object with settings. On failure it returns false and puts the
// reason in error, which may be null.
bool InputScript::Parse(const std::string& text, std::string* error, const std::string& source) {
    source_ = source;
    folder_.clear();
    settings_ = {};
    steps_.clear();
    status_ = Status::Running;
    failure_.clear();
    started_ = false;
    current_ = 0;
    phase_ = Phase::Timing;
    lastPosition_.clear();

    json doc;
    if (std::string problem; !JsonText::Parse(text, source, doc, &problem)) {
        if (error)
            *error = problem;
        return false;
    }
    bool fraction = false;
    std::vector<json> list;
    std::string why;
    if (doc.is_array()) {
        list.assign(doc.begin(), doc.end());
    } else if (!ParseTopLevel(doc, &fraction, &list, &why)) {
        if (error)
            *error = source + ": " + why;
        return false;
    }
    if (!ParseSteps(json(list), fraction, 0, &why)) {
        steps_.clear();
        if (error)
            *error = source + ": " + why;
        return false;
    }
    // With no steps there is nothing for Tick to index, so the script counts as finished before
    // its first frame.
    if (steps_.empty())
        status_ = Status::Finished;
    return true;
}

namespace {

// Turns each [angle, power] pair into a step with "do": "shot". That is not a built-in action, and
// plain steps do not know its fields either, so an expander for "shot" must be registered before
// parsing. [[45, 0.8]] gives one step with angle 45 and power 0.8.
bool ReadShots(const json& shots, std::vector<json>* steps, std::string* error) {
    if (!shots.is_array()) {
        *error = "\"shots\" must be a list of [angle, power]";
        return false;
    }
    for (size_t i = 0; i < shots.size(); ++i) {
        const json& shot = shots[i];
        if (!shot.is_array() || shot.size() != 2 || !shot[0].is_number() || !shot[1].is_number()) {
            *error = "shot " + std::to_string(i + 1) + ": a shot is [angle, power]";
            return false;
        }
        steps->push_back({{"do", "shot"}, {"angle", shot[0]}, {"power", shot[1]}});
    }
    return true;
}

bool ReadSettings(const json& doc, InputScript::RunSettings* settings, std::string* error) {
    if (doc.contains("seed")) {
        if (!doc["seed"].is_number_unsigned()) {
            *error = "\"seed\" must be a whole number, 0 or more";
            return false;
        }
        settings->seed = doc["seed"].get<uint64_t>();
    }
    if (doc.contains("scene")) {
        if (!doc["scene"].is_string()) {
            *error = "\"scene\" must be a scene name";
            return false;
        }
        settings->scene = doc["scene"].get<std::string>();
    }
    // level and fps share one check and differ in their lower bound, 0 and 1. The range is tested
    // in 64 bits before the value is read as int, so 4294967297 is refused rather than cut down to
    // 1.
    for (auto [key, out, min] : {std::tuple{"level", &settings->level, 0}, std::tuple{"fps", &settings->fps, 1}}) {
        if (!doc.contains(key))
            continue;
        if (!doc[key].is_number_integer() || doc[key].get<int64_t>() < min || doc[key].get<int64_t>() > 1000000) {
            *error = std::string("\"") + key + "\" must be a whole number of at least " + std::to_string(min);
            return false;
        }
        *out = doc[key].get<int>();
    }
    if (doc.contains("frameTimes")) {
        const json& times = doc["frameTimes"];
        if (!times.is_array()) {
            *error = "\"frameTimes\" must be a list of seconds";
            return false;
        }
        for (const json& t : times) {
            if (!t.is_number() || !(t.get<float>() > 0.0f) || t.get<float>() > 1.0f) {
                *error = "\"frameTimes\" holds durations between 0 and 1 s";
                return false;
            }
            settings->frameTimes.push_back(t.get<float>());
        }
    }
    return true;
}

}  // namespace

bool InputScript::ParseTopLevel(const json& doc, bool* fraction, std::vector<json>* steps, std::string* error) {
    if (!doc.is_object()) {
        *error = "a script is a list of steps or an object";
        return false;
    }
    static const std::set<std::string> known = {"units", "steps", "shots", "seed",   "scene",
                                                "level", "fps",   "frameTimes", "screen", "comment"};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!known.count(it.key())) {
            *error = "unknown field \"" + it.key() + "\"";
            return false;
        }
    }
    if (doc.contains("units")) {
        if (!doc["units"].is_string() || (doc["units"] != "px" && doc["units"] != "screen")) {
            *error = "\"units\" must be \"px\" or \"screen\"";
            return false;
        }
        *fraction = doc["units"] == "screen";
    }
    if (!doc.contains("steps") && !doc.contains("shots")) {
        *error = "no \"steps\" or \"shots\" list";
        return false;
    }
    if (!ReadSettings(doc, &settings_, error))
        return false;
    // The shots come first; steps given beside them follow the last shot.
    if (doc.contains("shots") && !ReadShots(doc["shots"], steps, error))
        return false;
    if (doc.contains("steps")) {
        if (!doc["steps"].is_array()) {
            *error = "the steps must be a list";
            return false;
        }
        steps->insert(steps->end(), doc["steps"].begin(), doc["steps"].end());
    }
    return true;
}

// Appends to steps_ and recurses through ParseStep for expanded actions, so nested lists end up
// flat and in order. On failure the steps read before the bad one remain in steps_; Parse clears
// them itself.
bool InputScript::ParseSteps(const json& list, bool fraction, int depth, std::string* error) {
    if (!list.is_array()) {
        *error = "the steps must be a list";
        return false;
    }
    for (const json& j : list)
        if (!ParseStep(j, fraction, depth, error))
            return false;
    return true;
}

namespace {

// A missing key is no error: out keeps the value it had, which is how a Step's defaults survive.
bool ReadNumber(const json& j, const char* key, float& out, std::string* error) {
    if (!j.contains(key))
        return true;
    if (!j[key].is_number()) {
        *error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = j[key].get<float>();
    return true;
}

bool ReadInt(const json& j, const char* key, int& out, std::string* error) {
    if (!j.contains(key))
        return true;
    if (!j[key].is_number_integer() || j[key].get<int>() < 0) {
        *error = std::string("\"") + key + "\" must be a whole number, 0 or more";
        return false;
    }
    out = j[key].get<int>();
    return true;
}

// A script is data that travels (replays, fixtures): it may name a report
// beside itself, never a file elsewhere on the machine.
bool ReadReportPath(const json& j, std::string* out, std::string* error) {
    if (!j.contains("file") || !j["file"].is_string() || j["file"].get<std::string>().empty()) {
        *error = "\"report\" needs a \"file\" name";
        return false;
    }
    std::filesystem::path path(j["file"].get<std::string>());
    // The root name is tested as well, because a drive-relative Windows path such as "C:x" is not
    // absolute but still leaves the folder.
    if (path.is_absolute() || path.has_root_name()) {
        *error = "a report's \"file\" is relative to the script's folder, not an absolute path";
        return false;
    }
    // A ".." part is refused even in "a/../b", which would lead back inside: the path is judged
    // part by part, without resolving it.
    for (const auto& part : path) {
        if (part == "..") {
            *error = "a report's \"file\" may not leave the script's folder (\"..\")";
            return false;
        }
    }
    *out = path.string();
    return true;
}

}  // namespace

// Checks one step and appends it to steps_, or hands it to an expander and parses what comes back.
// A plain step is appended only after it has passed every check.
bool InputScript::ParseStep(const json& j, bool fraction, int depth, std::string* error) {
    Step s;
    // Numbers count the flat list after expansion, from 1: if the first step expands into three
    // parts, the script's second step is number 4.
    s.number = static_cast<int>(steps_.size()) + 1;
    std::string where = "step " + std::to_string(s.number);
    if (!j.is_object()) {
        *error = where + ": a step must be an object";
        return false;
    }
    std::string action = j.contains("do") && j["do"].is_string() ? j["do"].get<std::string>() : "wait";
    if (j.contains("do") && !j["do"].is_string()) {
        *error = where + ": \"do\" must be a name";
        return false;
    }
    // This comes before the check of field names, because a high-level step has fields that only
    // its expander knows; refusing bad ones is left to the expander.
    if (auto ex = Expanders().find(action); ex != Expanders().end()) {
        if (depth >= kMaxExpansionDepth) {
            *error = where + ": \"" + action + "\" expands into itself";
            return false;
        }
        std::vector<json> expanded;
        std::string why;
        if (!ex->second(j, expanded, &why)) {
            *error = where + " (" + action + "): " + why;
            return false;
        }
        // The high-level step's timing and condition belong to its first part.
        if (!expanded.empty()) {
            // Keys are copied one by one and do not replace one the first part already has. If a
            // step with "wait": 10 expands to a press and a release, the press waits 10 frames and
            // the release is unchanged. An empty expansion drops the timing with it.
            for (const char* key :
                 {"frame", "time", "wait", "waitSeconds", "until", "timeout", "timeoutFrames"})
                if (j.contains(key) && !expanded.front().contains(key))
                    expanded.front()[key] = j[key];
        }
        // One level deeper, so that an action whose expansion contains itself runs into the limit
        // instead of recursing without end.
        return ParseSteps(json(expanded), fraction, depth + 1, error);
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!KnownKeys().count(it.key())) {
            *error = where + ": unknown field \"" + it.key() + "\"";
            return false;
        }
    }

    std::string why;
    int timing = 0;
    if (j.contains("frame"))
        ++timing, s.when = When::AtFrame;
    if (j.contains("time"))
        ++timing, s.when = When::AtTime;
    if (j.contains("wait"))
        ++timing, s.when = When::AfterFrames;
    if (j.contains("waitSeconds"))
        ++timing, s.when = When::AfterSeconds;
    if (timing > 1) {
        *error = where + ": give only one of \"frame\", \"time\", \"wait\" and \"waitSeconds\"";
        return false;
    }
    // frame and wait share s.frames, time and waitSeconds share s.seconds. s.when tells them
    // apart, and the check above ensures that at most one was given.
    bool ok = ReadInt(j, "frame", s.frames, &why) && ReadInt(j, "wait", s.frames, &why) &&
              ReadNumber(j, "time", s.seconds, &why) && ReadNumber(j, "waitSeconds", s.seconds, &why) &&
              ReadNumber(j, "timeout", s.timeoutSeconds, &why) &&
              ReadInt(j, "timeoutFrames", s.timeoutFrames, &why) && ReadInt(j, "over", s.overFrames, &why);
    if (!ok) {
        *error = where + ": " + why;
        return false;
    }
    if (j.contains("until")) {
        if (!j["until"].is_string() || j["until"].get<std::string>().empty()) {
            *error = where + ": \"until\" must name a condition";
            return false;
        }
        s.until = j["until"].get<std::string>();
    }

    static const std::map<std::string, Action> actions = {
        {"wait", Action::None},       {"press", Action::Press},   {"move", Action::Move},
        {"release", Action::Release}, {"cancel", Action::Cancel}, {"tap", Action::Tap},
        {"keyDown", Action::KeyDown}, {"keyUp", Action::KeyUp},   {"key", Action::KeyPress},
        {"wheel", Action::Wheel},
        {"padDown", Action::PadDown}, {"padUp", Action::PadUp}, {"pad", Action::PadPress},
        {"padAxis", Action::PadAxisTo}, {"padConnect", Action::PadConnect},
        {"padDisconnect", Action::PadDisconnect}, {"pause", Action::Pause},
        {"resume", Action::Resume}, {"focusLost", Action::FocusLost},
        {"report", Action::Report}, {"quit", Action::Quit}, {"click", Action::Click},
        {"branch", Action::Branch}};
    auto a = actions.find(action);
    if (a == actions.end()) {
        *error = where + ": unknown action \"" + action + "\"";
        return false;
    }
    s.action = a->second;

    std::string device = j.value("device", std::string("touch"));
    if (device != "touch" && device != "mouse") {
        *error = where + ": \"device\" must be \"touch\" or \"mouse\"";
        return false;
    }
    s.device = device == "mouse" ? PointerSource::Mouse : PointerSource::Touch;
    if (j.contains("finger")) {
        if (!j["finger"].is_number_integer()) {
            *error = where + ": \"finger\" must be a whole number";
            return false;
        }
        s.id = j["finger"].get<int64_t>();
    }
    // For the mouse, the button number takes the place of the finger id in s.id. It is read second
    // and wins if both are given.
    if (j.contains("button")) {
        static const std::map<std::string, int> buttons = {{"left", 0}, {"right", 1}, {"middle", 2}};
        const json& b = j["button"];
        if (b.is_string() && buttons.count(b.get<std::string>())) {
            s.id = buttons.at(b.get<std::string>());
        } else if (b.is_number_integer() && b.get<int>() >= 0 && b.get<int>() <= 2) {
            s.id = b.get<int>();
        } else {
            *error = where + ": \"button\" must be \"left\", \"right\", \"middle\" or 0-2";
            return false;
        }
    }

    s.fraction = fraction;
    if (j.contains("units")) {
        if (j["units"] != "px" && j["units"] != "screen") {
            *error = where + ": \"units\" must be \"px\" or \"screen\"";
            return false;
        }
        s.fraction = j["units"] == "screen";
    }
    if (j.contains("pos")) {
        const json& p = j["pos"];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            *error = where + ": \"pos\" must be [x, y]";
            return false;
        }
        s.position = {p[0].get<float>(), p[1].get<float>()};
        s.hasPosition = true;
    }
    // x and y are read after pos and replace it if both forms are given.
    if (j.contains("x") || j.contains("y")) {
        if (!j.contains("x") || !j.contains("y")) {
            *error = where + ": give both \"x\" and \"y\"";
            return false;
        }
        if (!ReadNumber(j, "x", s.position.x, &why) || !ReadNumber(j, "y", s.position.y, &why)) {
            *error = where + ": " + why;
            return false;
        }
        s.hasPosition = true;
    }
    bool pointer = s.action == Action::Press || s.action == Action::Move || s.action == Action::Release ||
                   s.action == Action::Cancel || s.action == Action::Tap;
    // Release and cancel may omit the position, because Act then uses the last one sent for the
    // same device and id, or (0, 0) if there is none.
    if (pointer && !s.hasPosition && s.action != Action::Release && s.action != Action::Cancel) {
        *error = where + ": \"" + action + "\" needs a position (\"x\" and \"y\", or \"pos\")";
        return false;
    }
    bool keyed = s.action == Action::KeyDown || s.action == Action::KeyUp || s.action == Action::KeyPress;
    if (keyed) {
        auto key = j.contains("key") && j["key"].is_string() ? KeyCodeFromName(j["key"].get<std::string>())
                                                             : std::nullopt;
        if (!key) {
            *error = where + ": \"" + action + "\" needs a known \"key\" name";
            return false;
        }
        s.key = *key;
    }
    if (s.action == Action::PadDown || s.action == Action::PadUp || s.action == Action::PadPress) {
        auto button = j.contains("pad") && j["pad"].is_string() ? PadButtonFromName(j["pad"].get<std::string>())
                                                                : std::nullopt;
        if (!button) {
            *error = where + ": \"" + action + "\" needs a known \"pad\" button name (\"A\", \"DPadLeft\", ...)";
            return false;
        }
        s.padButton = *button;
    }
    if (s.action == Action::PadAxisTo) {
        auto axis = j.contains("axis") && j["axis"].is_string() ? PadAxisFromName(j["axis"].get<std::string>())
                                                                : std::nullopt;
        if (!axis) {
            *error = where + ": \"padAxis\" needs a known \"axis\" name (\"LeftX\", \"TriggerRight\", ...)";
            return false;
        }
        s.padAxis = *axis;
        if (!ReadNumber(j, "value", s.value, &why)) {
            *error = where + ": " + why;
            return false;
        }
        if (!(s.value >= -1.0f && s.value <= 1.0f)) {
            *error = where + ": an axis \"value\" lies between -1 and 1";
            return false;
        }
    }
    if (s.action == Action::Wheel) {
        if (!ReadNumber(j, "dx", s.wheel.x, &why) || !ReadNumber(j, "dy", s.wheel.y, &why)) {
            *error = where + ": " + why;
            return false;
        }
    }
    if (s.action == Action::Report && !ReadReportPath(j, &s.file, &why)) {
        *error = where + ": " + why;
        return false;
    }
    if (s.action == Action::Click) {
        if (!j.contains("object") || !j["object"].is_string() || j["object"].get<std::string>().empty()) {
            *error = where + ": \"click\" needs an \"object\" path";
            return false;
        }
        s.object = j["object"].get<std::string>();
    } else if (j.contains("object")) {
        *error = where + ": \"object\" belongs to \"click\" only";
        return false;
    }
    if (j.contains("file") && s.action != Action::Report) {
        *error = where + ": \"file\" belongs to \"report\" only";
        return false;
    }
    if (s.overFrames > 0 && s.action != Action::Move) {
        *error = where + ": \"over\" belongs to \"move\" only";
        return false;
    }
    steps_.push_back(s);
    return true;
}

// ---- running ----

void InputScript::Fail(const std::string& message) {
    status_ = Status::Failed;
    failure_ = source_ + ": " + message;
    Log::E(failure_);
}

// Moves on and makes the current frame and time the starting point of the next step, so relative
// waits count from the end of the previous one.
void InputScript::NextStep() {
    ++current_;
    phase_ = Phase::Timing;
    stepFrame_ = frame_;
    stepTime_ = time_;
    actedFrames_ = 0;
    if (current_ >= steps_.size())
        status_ = Status::Finished;
}

// Absolute times are measured from the first Tick, relative ones from the end of the previous
// step. If that step ended on frame 10, "wait": 3 is due on frame 13, while "frame": 3 is already
// due and runs at once.
bool InputScript::Due(const Step& s) const {
    switch (s.when) {
        case When::Now:
            return true;
        case When::AtFrame:
            return frame_ >= s.frames;
        case When::AtTime:
            // Sixty frames of 1/60 s may add up to slightly less than 1; without the slack,
            // "time": 1 would then slip to the next frame.
            return time_ + kTimeSlack >= s.seconds;
        case When::AfterFrames:
            return frame_ - stepFrame_ >= s.frames;
        case When::AfterSeconds:
            return time_ - stepTime_ + kTimeSlack >= s.seconds;
    }
    return true;
}

// Advances the script by one frame. The loop runs as many steps as are ready, so a press and a
// release without a wait between them land in the same call. It stops at a step that is not due,
// whose condition does not hold or whose action needs more frames.
void InputScript::Tick(float now, Vector2 screen, std::deque<InputEvent>& out) {
    if (status_ != Status::Running)
        return;
    if (!started_) {
        started_ = true;
        startTime_ = now;
        frame_ = 0;
        stepFrame_ = 0;
        stepTime_ = 0.0f;
    } else {
        ++frame_;
    }
    time_ = now - startTime_;
    while (status_ == Status::Running) {
        // Taken anew on each pass: Branch can grow steps_ and so leave an older reference
        // dangling.
        const Step& s = steps_[current_];
        if (phase_ == Phase::Timing) {
            if (!Due(s))
                return;
            phase_ = Phase::Condition;
            waitFrame_ = frame_;
            waitTime_ = time_;
            // The count is noted when the timing has run out, so a signal raised before this
            // moment does not satisfy the wait. A wait for a signal thus passes at the next Tick
            // at the earliest.
            waitSignals_ = s.until.empty() ? 0 : SignalCount(s.until);
        }
        if (phase_ == Phase::Condition) {
            if (!s.until.empty() && !ConditionMet(s)) {
                // A frame limit, once given, replaces the limit in seconds. Both count from the
                // end of the timing: with "timeoutFrames": 5 and a wait begun on frame 20, the
                // step fails on frame 25 if the condition does not hold then.
                bool outOfFrames = s.timeoutFrames >= 0 && frame_ - waitFrame_ >= s.timeoutFrames;
                bool outOfTime = s.timeoutFrames < 0 && time_ - waitTime_ + kTimeSlack >= s.timeoutSeconds;
                if (outOfFrames || outOfTime) {
                    std::ostringstream m;
                    m << "step " << s.number << " waited for \"" << s.until << "\" ";
                    if (outOfFrames) {
                        m << s.timeoutFrames << " frames";
                    } else {
                        m << s.timeoutSeconds << " s";
                    }
                    m << " and it never came true";
                    Fail(m.str());
                }
                return;
            }
            phase_ = Phase::Acting;
            actedFrames_ = 0;
            // Click measures its own timeout from here, so time spent waiting for the condition
            // does not count against it.
            actTime_ = time_;
        }
        if (!Act(s, screen, out))
            return;  // a move spread over frames goes on next frame
        NextStep();
    }
}

// A signal needs a raise since the wait began; other names are asked for their present state. The
// kind is looked up on each call, so a name that becomes a signal during the wait works as well.
bool InputScript::ConditionMet(const Step& s) const {
    if (IsSignal(s.until))
        return SignalCount(s.until) > waitSignals_;
    return ConditionHolds(s.until);
}

bool InputScript::Act(const Step& s, Vector2 screen, std::deque<InputEvent>& out) {
    // Device and id together name a pointer, which keeps finger 0 and mouse button 0 apart.
    auto key = std::make_pair(static_cast<int>(s.device), s.id);
    // Screen units are scaled by the size given for this frame: (0.5, 0.25) on 1280 by 720 is
    // (640, 180).
    Vector2 target = s.fraction ? Vector2{s.position.x * screen.x, s.position.y * screen.y} : s.position;
    if (!s.hasPosition) {
        auto last = lastPosition_.find(key);
        target = last != lastPosition_.end() ? last->second : Vector2{};
    }
    if (s.action == Action::Move && s.overFrames > 0) {
        // With "over": 4 from (0, 0) to (100, 0), the frames give x = 25, 50, 75 and 100. The
        // start is fixed on the first frame, because Emit updates lastPosition_ with each event. A
        // pointer with no earlier position starts at the target and stays there.
        if (actedFrames_ == 0) {
            auto last = lastPosition_.find(key);
            moveFrom_ = last != lastPosition_.end() ? last->second : target;
        }
        ++actedFrames_;
        // The last move lands on the target itself: a lerp to 1 may miss it
        // by a rounding, and a shot's aim is read from that point.
        Vector2 at = actedFrames_ >= s.overFrames
                         ? target
                         : Vector2::Lerp(moveFrom_, target, static_cast<float>(actedFrames_) / s.overFrames);
        Emit(s, at, out);
        return actedFrames_ >= s.overFrames;
    }
    if (s.action == Action::Report)
        return WriteReport(s);
    if (s.action == Action::Click)
        return Click(s, out);
    if (s.action == Action::Branch)
        return Branch(s);
    if (s.action == Action::Quit) {
        Quit();
        return true;
    }
    Emit(s, target, out);
    return true;
}

// Asks the locator where the object is and sends down and up there in one frame. A missing locator
// and an object that is not found look the same: the step tries again each frame until its
// timeout.
bool InputScript::Click(const Step& s, std::deque<InputEvent>& out) {
    std::optional<Vector2> at = TheObjectLocator() ? TheObjectLocator()(s.object) : std::nullopt;
    if (!at) {
        // Not there yet (a button still sliding in): wait, but not for ever.
        if (time_ - actTime_ + kTimeSlack >= s.timeoutSeconds) {
            std::ostringstream m;
            m << "step " << s.number << ": \"" << s.object << "\" could not be clicked within " << s.timeoutSeconds
              << " s";
            Fail(m.str());
        }
        return false;
    }
    out.push_back(s.device == PointerSource::Mouse ? InputEvent::Mouse(InputEventType::PointerDown, static_cast<int>(s.id), *at)
                                                   : InputEvent::Touch(InputEventType::PointerDown, s.id, *at));
    out.push_back(s.device == PointerSource::Mouse ? InputEvent::Mouse(InputEventType::PointerUp, static_cast<int>(s.id), *at)
                                                   : InputEvent::Touch(InputEventType::PointerUp, s.id, *at));
    lastPosition_[{static_cast<int>(s.device), s.id}] = *at;
    return true;
}

// The answer's steps go in right after the branch; `s` is not used once they
// are in (the list may have moved).
bool InputScript::Branch(const Step& s) {
    const std::string where = "step " + std::to_string(s.number);
    if (!TheBranchHandler()) {
        Fail(where + ": this program does not branch");
        return false;
    }
    std::string text;
    std::string why;
    if (!TheBranchHandler()(&text, &why)) {
        Fail(where + ": " + why);
        return false;
    }
    json list;
    if (!JsonText::Parse(text, source_ + " (branch)", list, &why)) {
        Fail(where + ": " + why);
        return false;
    }
    // The rest of the script is set aside because ParseStep can only append. With five steps and
    // the branch at 2, steps 3 to 5 are saved, the list is cut to two, the answer is appended from
    // number 3, and the saved steps follow with their old numbers.
    std::vector<Step> after(steps_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, steps_.end());
    steps_.resize(current_ + 1);
    // The answer is read as pixels unless its steps name their own units, even if the script
    // itself uses screen units.
    if (!ParseSteps(list, false, 0, &why)) {
        Fail(where + ": " + why);
        return false;
    }
    steps_.insert(steps_.end(), after.begin(), after.end());
    return true;
}

bool InputScript::WriteReport(const Step& s) {
    // The folder is empty for a script parsed from text or loaded by a bare file name; the
    // report's name is then used as it stands.
    std::string path = folder_.empty() ? s.file : (std::filesystem::path(folder_) / s.file).string();
    if (!TheReportWriter()) {
        Fail("step " + std::to_string(s.number) + ": this program writes no reports");
        return false;
    }
    std::string why;
    if (!TheReportWriter()(path, &why)) {
        Fail("step " + std::to_string(s.number) + ": " + why);
        return false;
    }
    return true;
}

void InputScript::Quit() {
    // The script has done its part: the run ends after this frame.
    status_ = Status::Finished;
    // A handler takes the place of the engine's Quit; with neither, only the script ends. Tick's
    // loop sees Finished and leaves further steps unplayed.
    if (TheQuitHandler()) {
        TheQuitHandler()();
    } else if (Engine* engine = Engine::Current()) {
        engine->Quit();
    }
}

// Turns one action into its events. Tap, key and pad send down and up in the same frame; a script
// that needs the input held uses the separate actions with a wait between them.
void InputScript::Emit(const Step& s, Vector2 at, std::deque<InputEvent>& out) {
    auto pointer = [&](InputEventType type) {
        InputEvent e = s.device == PointerSource::Mouse ? InputEvent::Mouse(type, static_cast<int>(s.id), at)
                                                        : InputEvent::Touch(type, s.id, at);
        out.push_back(e);
        lastPosition_[{static_cast<int>(s.device), s.id}] = at;
    };
    switch (s.action) {
        case Action::None:
            break;
        case Action::Press:
            pointer(InputEventType::PointerDown);
            break;
        case Action::Move:
            pointer(InputEventType::PointerMove);
            break;
        case Action::Release:
            pointer(InputEventType::PointerUp);
            break;
        case Action::Cancel:
            pointer(InputEventType::PointerCancel);
            break;
        case Action::Tap:
            pointer(InputEventType::PointerDown);
            pointer(InputEventType::PointerUp);
            break;
        case Action::KeyDown:
            out.push_back(InputEvent::Key(InputEventType::KeyDown, s.key));
            break;
        case Action::KeyUp:
            out.push_back(InputEvent::Key(InputEventType::KeyUp, s.key));
            break;
        case Action::KeyPress:
            out.push_back(InputEvent::Key(InputEventType::KeyDown, s.key));
            out.push_back(InputEvent::Key(InputEventType::KeyUp, s.key));
            break;
        case Action::Wheel:
            out.push_back(InputEvent::Wheel(s.wheel));
            break;
        case Action::PadDown:
            out.push_back(InputEvent::Pad(InputEventType::PadButtonDown, s.padButton));
            break;
        case Action::PadUp:
            out.push_back(InputEvent::Pad(InputEventType::PadButtonUp, s.padButton));
            break;
        case Action::PadPress:
            out.push_back(InputEvent::Pad(InputEventType::PadButtonDown, s.padButton));
            out.push_back(InputEvent::Pad(InputEventType::PadButtonUp, s.padButton));
            break;
        case Action::PadAxisTo:
            out.push_back(InputEvent::Axis(s.padAxis, s.value));
            break;
        case Action::PadConnect:
        case Action::PadDisconnect:
            out.push_back(InputEvent::PadConnection(s.action == Action::PadConnect));
            break;
        case Action::Pause:
        case Action::Resume: {
            InputEvent e;
            e.type = s.action == Action::Pause ? InputEventType::AppPause : InputEventType::AppResume;
            out.push_back(e);
            break;
        }
        case Action::FocusLost: {
            InputEvent lost;
            lost.type = InputEventType::FocusLost;
            out.push_back(lost);
            break;
        }
        case Action::Report:
        case Action::Quit:
        case Action::Click:  // acts through Click(), never here
        case Action::Branch:  // acts through Branch(), never here
            break;
    }
}

}  // namespace platform
