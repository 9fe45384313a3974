/*
 * Keeps one process-wide Mersenne Twister inside generator(), so seeding, floats and ints draw on
 * and advance the same sequence.
 */
#include "platform/engine/Random.h"

namespace platform {

std::mt19937& Random::generator() {
    static std::mt19937 gen(0x5eed);
    return gen;
}

void Random::Randomize() { generator().seed(std::random_device{}()); }

float Random::Range(float min, float max) {
    // Dividing by the generator's maximum makes both ends reachable.
    double u = static_cast<double>(generator()()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (max - min) * u);
}

int Random::Range(int min, int max) {
    // This early return uses no random number, so the sequence stays put.
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(generator());
}

}  // namespace platform
