#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace synth {

// A small deterministic generator (splitmix64): the same seed gives the same
// sound on every run and every machine with the same compiler.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    // Seeded from a clip name, so that a recipe's sound does not depend on the
    // order in which the bank is generated.
    static Rng ForName(std::string_view name) {
        uint64_t h = 1469598103934665603ull;
        for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
        return Rng(h);
    }

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1).
    float Uniform() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    // [-1, 1).
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    // [0, n).
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    bool Chance(float p) { return Uniform() < p; }
    // Roughly normal, mean 0 and deviation 1 (sum of uniforms).
    float Gauss() { return (Uniform() + Uniform() + Uniform() + Uniform() - 2.0f) * 1.7320508f; }
    // Waiting time of a Poisson process with `rate` events per second.
    float Exponential(float rate) { return -std::log(1.0f - Uniform()) / rate; }
    // An independent generator for a sub-part of a recipe.
    Rng Fork() { return Rng(Next()); }

private:
    uint64_t state_;
};

}  // namespace synth
