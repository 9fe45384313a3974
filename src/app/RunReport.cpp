/*
 * Turns the frame times gathered during a run, the totals passed in and the state of live
 * components into one JSON report. Build leaves the collected times untouched, and Write takes the
 * finished JSON, so the caller joins the two steps.
 */
#include "app/RunReport.h"

#include <algorithm>
#include <fstream>
#include <numeric>

#include "platform/engine/Engine.h"
#include "platform/engine/Reportable.h"

namespace {

// Picks the sample at the nearest rank, without interpolating; the values must already be in
// ascending order. With four samples, p = 0.5 gives 0.5 * 3 + 0.5 = 2, so the third value is
// returned.
double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0.0;
    size_t i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

}  // namespace

nlohmann::ordered_json RunReport::Build(const std::string& scene, int frames, double simulatedSeconds,
                                        double wallSeconds) const {
    nlohmann::ordered_json r;
    r["scene"] = scene;
    r["frames"] = frames;
    r["simulatedSeconds"] = simulatedSeconds;
    r["wallSeconds"] = wallSeconds;
    // Sorts a copy, because Percentile, front and back need ascending order while frameMs_ keeps
    // the order of the frames.
    std::vector<double> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    nlohmann::ordered_json ft;
    ft["count"] = sorted.size();
    ft["meanMs"] = sorted.empty() ? 0.0 : std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    ft["minMs"] = sorted.empty() ? 0.0 : sorted.front();
    ft["p50Ms"] = Percentile(sorted, 0.50);
    ft["p95Ms"] = Percentile(sorted, 0.95);
    ft["p99Ms"] = Percentile(sorted, 0.99);
    ft["maxMs"] = sorted.empty() ? 0.0 : sorted.back();
    r["frameTime"] = ft;

    // Starts as an object, so the report still has an empty state when no engine is current.
    nlohmann::json state = nlohmann::json::object();
    if (auto* engine = platform::Engine::Current()) {
        for (auto& go : engine->objects()) {
            if (!go->IsAlive()) continue;
            for (auto& c : go->components())
                if (auto* rep = dynamic_cast<const platform::Reportable*>(c.get()); rep && c->IsAlive()) rep->Report(state);
        }
    }
    r["state"] = state;
    return r;
}

bool RunReport::Write(const std::string& path, const nlohmann::ordered_json& report, std::string* error) {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        *error = "cannot write the report to " + path;
        return false;
    }
    out << report.dump(2) << '\n';
    return static_cast<bool>(out);
}
