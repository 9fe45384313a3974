#include "diagnostics/ShotScriptStep.h"

#include <cmath>

#include "golfer/RurevController.h"
#include "input/TouchInput.h"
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

// How far a nudge search reaches, in float steps of each coordinate.
constexpr int kNudgeReach = 96;

float Ulp(float v) {
    return std::nextafter(v, INFINITY) - v;
}

}  // namespace

ShotScriptStep::Aim ShotScriptStep::AimOf(platform::Vector2 press, platform::Vector2 release) {
    // The gesture machine's own arithmetic, so that what is checked here is
    // what the golfer will be handed.
    com::quillonstudio::input::TouchInput machine(nullptr, nullptr, nullptr);
    platform::Vector2 v = machine.CalculateDeltaVector(release, press);
    v.y = std::max(v.y, 0.0f);
    return {RurevController::ShotAngle(v), v.magnitude() / RurevController::MAX_MAGNITUDE};
}

// Screen pixels are floats, and the angle read back from a pull rounds: the
// straight construction may give 29.999998 for 30, which flattens a swing at
// its limit. Nearby pull points (a few float steps away, far below a pixel)
// are tried for one whose angle is exactly the asked one, nearest in power.
platform::Vector2 ShotScriptStep::ReleasePoint(platform::Vector2 press, float angle, float power) {
    const float radians = angle * 3.14159265f / 180.0f;
    const float d = PullDistance(power);
    // The finger is pulled back, away from where the ball should go.
    const platform::Vector2 straight{press.x - std::cos(radians) * d, press.y - std::sin(radians) * d};
    if (AimOf(press, straight).angle == angle)
        return straight;
    const float ux = Ulp(straight.x);
    const float uy = Ulp(straight.y);
    platform::Vector2 best = straight;
    float bestError = INFINITY;
    for (int i = -kNudgeReach; i <= kNudgeReach; ++i) {
        for (int j = -kNudgeReach; j <= kNudgeReach; ++j) {
            const platform::Vector2 p{straight.x + static_cast<float>(i) * ux, straight.y + static_cast<float>(j) * uy};
            const Aim aim = AimOf(press, p);
            const float error = std::fabs(aim.power - power);
            if (aim.angle == angle && error < bestError) {
                bestError = error;
                best = p;
            }
        }
    }
    return best;
}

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
    const platform::Vector2 release = ReleasePoint({x0, y0}, angle, power);
    const float x1 = release.x;
    const float y1 = release.y;
    out.push_back({{"until", "ready_for_shot"}, {"timeout", timeout}});
    out.push_back({{"do", "press"}, {"x", x0}, {"y", y0}, {"units", "px"}});
    out.push_back({{"waitSeconds", kRestSeconds}});
    out.push_back({{"do", "move"}, {"x", x1}, {"y", y1}, {"units", "px"}, {"over", kPullFrames}});
    out.push_back({{"wait", kPullFrames + kHoldFrames}, {"do", "release"}});
    out.push_back({{"wait", 2}});
    return true;
}
