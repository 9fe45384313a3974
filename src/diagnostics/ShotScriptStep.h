#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Vector2.h"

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

    // What the golfer is handed for a press at `press` released at `release`
    // (screen pixels): the shot's angle in degrees and its power as a fraction of full power.
    struct Aim {
        float angle = 0.0f;
        float power = 0.0f;
    };
    static Aim AimOf(platform::Vector2 press, platform::Vector2 release);
    // Where to release a press at `press` for a shot at exactly `angle` and about `power`.
    static platform::Vector2 ReleasePoint(platform::Vector2 press, float angle, float power);
};
