#pragma once

#include <array>
#include <cmath>

namespace synth {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;

// sin(2π·phase) from a table: the bank renders millions of partials and
// std::sin would dominate its run time.
inline float Sine(double phase) {
    constexpr int kSize = 4096;
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i)
            t[static_cast<size_t>(i)] =
                static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kSize));
        return t;
    }();
    double p = phase - std::floor(phase);
    double x = p * kSize;
    int i = static_cast<int>(x);
    float f = static_cast<float>(x - i);
    return table[static_cast<size_t>(i)] +
           (table[static_cast<size_t>(i) + 1] - table[static_cast<size_t>(i)]) * f;
}

// Smooths the step of a naive saw or square (polyBLEP) so that bright
// oscillators do not alias at 22 kHz.
inline float PolyBlep(double t, double dt) {
    if (t < dt) {
        double x = t / dt;
        return static_cast<float>(x + x - x * x - 1.0);
    }
    if (t > 1.0 - dt) {
        double x = (t - 1.0) / dt;
        return static_cast<float>(x * x + x + x + 1.0);
    }
    return 0.0f;
}

// A phase accumulator with the usual waveforms; frequency may change per sample.
class Osc {
public:
    explicit Osc(double phase = 0.0) : phase_(phase) {}
    float Sin(float hz, int rate) { return Sine(Advance(hz, rate)); }
    float Saw(float hz, int rate) {
        double dt = hz / rate;
        double p = Advance(hz, rate);
        return static_cast<float>(2.0 * p - 1.0) - PolyBlep(p, dt);
    }
    float Square(float hz, int rate, float width = 0.5f) {
        double dt = hz / rate;
        double p = Advance(hz, rate);
        float v = p < width ? 1.0f : -1.0f;
        v += PolyBlep(p, dt);
        double q = p - width;
        if (q < 0.0)
            q += 1.0;
        v -= PolyBlep(q, dt);
        return v;
    }
    float Triangle(float hz, int rate) {
        double p = Advance(hz, rate);
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    double phase() const { return phase_; }

private:
    // Returns the phase before the step, in [0, 1).
    double Advance(float hz, int rate) {
        double p = phase_;
        phase_ += static_cast<double>(hz) / rate;
        phase_ -= std::floor(phase_);
        return p;
    }
    double phase_;
};

}  // namespace synth
