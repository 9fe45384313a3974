#pragma once

#include <array>

#include "platform/engine/Vector2.h"
#include "platform/input/Touch.h"

// The last ten samples of a finger (movement and time since the previous
// sample), from which a released finger's speed is measured.
class TouchSampleRing {
public:
    static constexpr int numberOfAverageTOuches = 10;

    // All slots zero, writing from the first.
    void Clear() {
        samples_.fill({});
        touchIndex_ = 0;
    }
    void Record(const platform::Touch& touch) {
        samples_[static_cast<size_t>(touchIndex_)] = {touch.deltaPosition, touch.deltaTime};
        touchIndex_ = (touchIndex_ + 1) % numberOfAverageTOuches;
    }
    // Summed movement over summed time, pixels per second; zero without time.
    platform::Vector2 Velocity() const {
        platform::Vector2 moved;
        float time = 0.0f;
        for (const Sample& s : samples_) {
            moved += s.delta;
            time += s.dt;
        }
        return time > 0.0f ? moved / time : platform::Vector2{};
    }
    int touchIndex() const { return touchIndex_; }

private:
    struct Sample {
        platform::Vector2 delta;
        float dt = 0.0f;
    };
    std::array<Sample, numberOfAverageTOuches> samples_{};
    int touchIndex_ = 0;
};
