#include "diagnostics/ShotScriptStep.h"

#include <cmath>

#include "platform/input/InputScript.h"
#include "platform/render/Screen.h"

namespace {

// The gesture machine's own numbers: the cancel circle is 0.3 inch, full power
// lies 0.3 screen heights beyond it, and a finger must rest 0.2 s to arm a shot.
constexpr float kCancelInches = 0.3f;
constexpr float kFullPowerHeights = 0.3f;
constexpr float kRestSeconds = 0.6f;
constexpr int kPullFrames = 24;
constexpr int kHoldFrames = 6;
constexpr float kDefaultReadyTimeout = 90.0f;

bool Number(const nlohmann::json& step, const char* key, float* out, std::string* error) {
    if (!step.contains(key) || !step[key].is_number()) {
        *error = std::string("a shot needs a number \"") + key + "\"";
        return false;
    }
    *out = step[key].get<float>();
    return true;
}

}  // namespace

void ShotScriptStep::Register() { platform::InputScript::RegisterExpander("shot", &ShotScriptStep::Expand); }

float ShotScriptStep::PullDistance(float power) {
    float cancel = platform::Screen::dpi() * kCancelInches;
    return cancel + power * kFullPowerHeights * static_cast<float>(platform::Screen::height());
}

bool ShotScriptStep::Expand(const nlohmann::json& step, std::vector<nlohmann::json>& out, std::string* error) {
    float angle = 0.0f;
    float power = 0.0f;
    if (!Number(step, "angle", &angle, error) || !Number(step, "power", &power, error)) return false;
    if (power < 0.0f || power > 1.2f) {
        *error = "a shot's \"power\" is a fraction of full power between 0 and 1.2";
        return false;
    }
    for (auto& [key, value] : step.items()) {
        if (key != "do" && key != "angle" && key != "power" && key != "timeout" && key != "comment") {
            *error = "unknown field '" + key + "' in a shot";
            return false;
        }
    }
    float timeout = step.value("timeout", kDefaultReadyTimeout);
    float w = static_cast<float>(platform::Screen::width());
    float h = static_cast<float>(platform::Screen::height());
    // Start left of the middle, so that a pull towards the lower left stays on screen.
    float x0 = w * 0.55f;
    float y0 = h * 0.55f;
    float radians = angle * 3.14159265f / 180.0f;
    float d = PullDistance(power);
    // The finger is pulled back, away from where the ball should go.
    float x1 = x0 - std::cos(radians) * d;
    float y1 = y0 - std::sin(radians) * d;
    out.push_back({{"until", "ready_for_shot"}, {"timeout", timeout}});
    out.push_back({{"do", "press"}, {"x", x0}, {"y", y0}, {"units", "px"}});
    out.push_back({{"waitSeconds", kRestSeconds}});
    out.push_back({{"do", "move"}, {"x", x1}, {"y", y1}, {"units", "px"}, {"over", kPullFrames}});
    out.push_back({{"wait", kPullFrames + kHoldFrames}, {"do", "release"}});
    out.push_back({{"wait", 2}});
    return true;
}
