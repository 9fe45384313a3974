#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// The analytics service of the desktop build: every event becomes one JSON line
// appended to `analytics.jsonl` in the data dir —
//   {"time": 12.5, "kind": "custom", "name": "level_endHole01", "parameters": {...}}
// `kind` is "custom" for named events and "level_start" / "screen_visit" for
// the service's two standard events, so the three never mix. `time` is the
// real time since start-up in seconds. Results are never reported back: a
// line that cannot be written is dropped (with one warning per run).
class AnalyticsSink {
public:
    // Where the file goes; Application::dataDir() until set.
    static void SetDirectory(const std::string& dir);
    // Switched off, nothing is written.
    static void SetEnabled(bool enabled);
    static bool enabled();
    // The file events go to now.
    static std::string FilePath();

    // A custom event; `parameters` maps parameter names to ints, bools or strings.
    static void SendCustomEvent(const std::string& name, const nlohmann::ordered_json& parameters);
    // The standard level-start event.
    static void SendLevelStart(const std::string& levelName);
    // The standard screen-visit event.
    static void SendScreenVisit(const std::string& screenName);
};

}  // namespace platform
