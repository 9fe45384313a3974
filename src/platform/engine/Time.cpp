#include "platform/engine/Time.h"

namespace platform {

Time::Clock Time::clock_;

void Time::Reset() { clock_ = Clock{}; }

void Time::BeginFrame(float unscaledDelta, float realDelta) {
    clock_.frameCount += 1;
    clock_.unscaledDeltaTime = unscaledDelta;
    clock_.unscaledTime += unscaledDelta;
    clock_.realTime += realDelta;
    clock_.deltaTime = unscaledDelta * clock_.timeScale;
    clock_.time += clock_.deltaTime;
}

bool Time::FixedStepDue() {
    // Small tolerance so that 1/60 s frames and 0.02 s steps do not drift apart
    // by rounding alone.
    return clock_.fixedTime + clock_.fixedDeltaTime <= clock_.time + 1e-5f;
}

void Time::BeginFixedStep() {
    clock_.fixedTime += clock_.fixedDeltaTime;
    clock_.inFixed = true;
}

void Time::EndFixedStep() { clock_.inFixed = false; }

}  // namespace platform
