#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Collects what a run did and writes it as JSON (keys: docs/report-format.md).
class RunReport {
public:
    void AddFrameTime(double milliseconds) { frameMs_.push_back(milliseconds); }
    // Fills scene, frames, times, frame-time statistics and the state that live
    // components contribute.
    nlohmann::ordered_json Build(const std::string& scene, int frames, double simulatedSeconds, double wallSeconds) const;
    static bool Write(const std::string& path, const nlohmann::ordered_json& report, std::string* error);

private:
    std::vector<double> frameMs_;
};
