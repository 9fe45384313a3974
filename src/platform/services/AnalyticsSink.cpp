/*
 * Appends analytics events as JSON lines to a file. The three Send methods differ only in the kind
 * they hand to Append, which opens, writes and closes the file for each event. Directory, switch
 * and warning flag live in one shared state.
 */
#include "platform/services/AnalyticsSink.h"

#include <filesystem>
#include <fstream>

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace platform {

using QuillonStudio::Debug::Log;

namespace {

struct SinkState {
    std::string dir;
    bool dirSet = false;
    bool enabled = true;
    bool warned = false;
};

// Built on first use, so it does not depend on the order of static initialisation.
SinkState& sinkState() {
    static SinkState s;
    return s;
}

void Append(const char* kind, const std::string& name, const nlohmann::ordered_json& parameters) {
    SinkState& s = sinkState();
    if (!s.enabled)
        return;
    std::string dir = s.dirSet ? s.dir : Application::dataDir();
    nlohmann::ordered_json line;
    line["time"] = Time::realtimeSinceStartup();
    line["kind"] = kind;
    line["name"] = name;
    // Anything but an object, null included, is written as {}, so a reader can rely on the shape.
    line["parameters"] = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    std::ofstream out;
    if (!dir.empty() && Application::EnsureDir(dir))
        out.open(std::filesystem::path(dir) / "analytics.jsonl", std::ios::app);
    // A stream that was never opened still tests good here; the write then fails and the next
    // check catches it.
    if (out)
        out << line.dump() << '\n';
    // Flushing now brings out errors, such as a full disk, that buffering would hide until the
    // stream closes.
    if (out && out.flush())
        return;
    if (s.warned)
        return;
    s.warned = true;
    Log::W("AnalyticsSink: cannot write to " + (dir.empty() ? std::string("(no data dir)") : dir) +
           "; analytics events are dropped");
}

}  // namespace

void AnalyticsSink::SetDirectory(const std::string& dir) {
    sinkState().dir = dir;
    sinkState().dirSet = true;
    // A new directory earns a new warning if it cannot be written either.
    sinkState().warned = false;
}

void AnalyticsSink::SetEnabled(bool enabled) {
    sinkState().enabled = enabled;
}
bool AnalyticsSink::enabled() {
    return sinkState().enabled;
}

std::string AnalyticsSink::FilePath() {
    std::string dir = sinkState().dirSet ? sinkState().dir : Application::dataDir();
    return (std::filesystem::path(dir) / "analytics.jsonl").string();
}

void AnalyticsSink::SendCustomEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    Append("custom", name, parameters);
}

void AnalyticsSink::SendLevelStart(const std::string& levelName) {
    Append("level_start", levelName, nlohmann::ordered_json::object());
}

void AnalyticsSink::SendScreenVisit(const std::string& screenName) {
    Append("screen_visit", screenName, nlohmann::ordered_json::object());
}

}  // namespace platform
