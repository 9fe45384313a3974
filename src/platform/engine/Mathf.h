/*
 * Stateless float helpers for game code: angle constants, clamping, interpolation, tolerant
 * comparison and thin wrappers over the standard maths functions. Sin, Cos and Atan2 work in
 * radians.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.401298e-45f;

    // Needs lo <= hi; std::clamp is undefined otherwise.
    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    // Lerp(10, 20, 1.5) stops at 20, where LerpUnclamped gives 25.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends return 0 instead of dividing by zero. Descending ranges work too: InverseLerp(20,
    // 10, 15) is 0.5.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    static float Abs(float v) { return std::fabs(v); }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Min(float a, float b) { return std::min(a, b); }
    static float Max(float a, float b) { return std::max(a, b); }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Approximately(float a, float b) {
        // The tolerance grows with the larger value, about 0.001 near 1000. The Epsilon term keeps
        // it above zero, so that 0 equals 0 under the strict comparison.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Moves current towards target by at most maxDelta.
    static float MoveTowards(float current, float target, float maxDelta) {
        // Lands exactly on the target instead of passing it: from 9 towards 10 by 3 gives 10, from
        // 0 gives 3.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
};

}  // namespace platform
