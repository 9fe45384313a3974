#pragma once

#include <algorithm>
#include <cmath>

#include "Osc.h"

namespace synth {

// Chamberlin/Simper state-variable filter (trapezoidal): stays stable while
// its cutoff sweeps every sample, which whooshes and splashes need.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    void Set(float hz, float q, int rate) {
        hz = std::clamp(hz, 10.0f, 0.49f * rate);
        g_ = std::tan(kPi * hz / rate);
        k_ = 1.0f / std::max(q, 0.05f);
        a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
        a2_ = g_ * a1_;
        a3_ = g_ * a2_;
    }
    Out Process(float x) {
        float v3 = x - ic2_;
        float v1 = a1_ * ic1_ + a2_ * v3;
        float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }
    float Low(float x) { return Process(x).low; }
    // Band-pass with unity gain at the centre.
    float Band(float x) { return Process(x).band * k_; }
    float High(float x) { return Process(x).high; }

private:
    float g_ = 0.0f, k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

// RBJ biquads for fixed equalisation and resonators.
class Biquad {
public:
    void LowPass(float hz, float q, int rate) { Design(hz, q, rate, 0); }
    void HighPass(float hz, float q, int rate) { Design(hz, q, rate, 1); }
    // Unity gain at the centre frequency.
    void BandPass(float hz, float q, int rate) { Design(hz, q, rate, 2); }
    void Peak(float hz, float q, float gainDb, int rate) {
        float a = std::pow(10.0f, gainDb / 40.0f);
        float w = kTwoPi * std::clamp(hz, 10.0f, 0.49f * rate) / rate;
        float alpha = std::sin(w) / (2.0f * q);
        float c = std::cos(w);
        Normalise(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
    }
    float Process(float x) {
        float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    void Design(float hz, float q, int rate, int kind) {
        float w = kTwoPi * std::clamp(hz, 10.0f, 0.49f * rate) / rate;
        float alpha = std::sin(w) / (2.0f * q);
        float c = std::cos(w);
        if (kind == 0)
            Normalise((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
        if (kind == 1)
            Normalise((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
        if (kind == 2)
            Normalise(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
    }
    void Normalise(float b0, float b1, float b2, float a0, float a1, float a2) {
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = a1 / a0;
        a2_ = a2 / a0;
    }
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

// One-pole smoothing low-pass (and its complement as a high-pass).
class OnePole {
public:
    void Set(float hz, int rate) { a_ = std::exp(-kTwoPi * std::clamp(hz, 1.0f, 0.49f * rate) / rate); }
    float Low(float x) { return y_ = x + a_ * (y_ - x); }
    float High(float x) { return x - Low(x); }

private:
    float a_ = 0.0f, y_ = 0.0f;
};

// A decaying sinusoid excited by its input: one mode of a struck body.
class Resonator {
public:
    // `t60` seconds to fall by 60 dB.
    void Set(float hz, float t60, int rate) {
        float r = std::exp(-6.9078f / (std::max(t60, 0.001f) * rate));
        float w = kTwoPi * std::clamp(hz, 10.0f, 0.49f * rate) / rate;
        c1_ = 2.0f * r * std::cos(w);
        c2_ = -r * r;
        // An impulse of 1 rings with a peak of about 1.
        gain_ = std::sin(w);
    }
    float Process(float x) {
        float y = gain_ * x + c1_ * y1_ + c2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float c1_ = 0, c2_ = 0, gain_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace synth
