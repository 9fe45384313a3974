#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace synth {

// A breakpoint curve over time: linear between points, held outside them.
// Envelopes, pitch contours and filter sweeps of the recipes are curves.
class Curve {
public:
    Curve(float constant = 0.0f) : points_{{0.0f, constant}} {}  // NOLINT: a number is a flat curve
    Curve(std::initializer_list<std::pair<float, float>> points) : points_(points) {}

    float operator()(float t) const {
        if (t <= points_.front().first)
            return points_.front().second;
        for (size_t i = 1; i < points_.size(); ++i) {
            if (t > points_[i].first)
                continue;
            auto [t0, v0] = points_[i - 1];
            auto [t1, v1] = points_[i];
            float f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
            return v0 + (v1 - v0) * f;
        }
        return points_.back().second;
    }
    float end() const { return points_.back().first; }

private:
    std::vector<std::pair<float, float>> points_;
};

// Attack then exponential decay: the envelope of anything struck.
inline float Strike(float t, float attack, float decay) {
    if (t < 0.0f)
        return 0.0f;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Attack, hold, release with smooth (raised-cosine) edges.
inline float Swell(float t, float attack, float hold, float release) {
    if (t < 0.0f)
        return 0.0f;
    if (t < attack)
        return 0.5f - 0.5f * std::cos(3.14159265f * t / attack);
    t -= attack;
    if (t < hold)
        return 1.0f;
    t -= hold;
    if (t < release)
        return 0.5f + 0.5f * std::cos(3.14159265f * t / release);
    return 0.0f;
}

}  // namespace synth
