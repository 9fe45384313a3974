#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The engine's one random generator. Seeded from the command line for
// reproducible runs; otherwise from the system.
class Random {
public:
    static void InitState(uint32_t seed) { generator().seed(seed); }
    static void Randomize();
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // An int in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // A float in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937& generator();
};

}  // namespace platform
