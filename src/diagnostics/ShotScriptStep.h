#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The input script's high-level `shot` step: {"do": "shot", "angle": 40,
// "power": 0.8}. It waits until the hole is ready for a shot, then plays the
// real gesture — press, rest past the shot lock, pull back by the distance that
// gives that power, release — through the ordinary input path.
class ShotScriptStep {
public:
    // Registers the expander with the input script (once per program).
    static void Register();
    // The steps one shot expands into; false with a message for a bad step.
    static bool Expand(const nlohmann::json& step, std::vector<nlohmann::json>& out, std::string* error);
    // Pull length in pixels that gives `power` (a fraction of full power).
    static float PullDistance(float power);
};
