#pragma once

#include <cstdint>

namespace platform {

// The game clock. One clock for the whole program, driven by the engine's frame
// loop (or by a test); game code reads it only through these accessors.
class Time {
public:
    static float time() { return clock_.inFixed ? clock_.fixedTime : clock_.time; }
    // Inside FixedUpdate and the physics step this is the fixed step.
    static float deltaTime() { return clock_.inFixed ? clock_.fixedDeltaTime : clock_.deltaTime; }
    static float fixedDeltaTime() { return clock_.fixedDeltaTime; }
    static float fixedTime() { return clock_.fixedTime; }
    static float unscaledTime() { return clock_.unscaledTime; }
    static float unscaledDeltaTime() { return clock_.unscaledDeltaTime; }
    static float realtimeSinceStartup() { return clock_.realTime; }
    static float timeScale() { return clock_.timeScale; }
    static int frameCount() { return clock_.frameCount; }
    static bool inFixedTimeStep() { return clock_.inFixed; }

    static void SetTimeScale(float scale) { clock_.timeScale = scale < 0.0f ? 0.0f : scale; }
    static void SetFixedDeltaTime(float dt) { clock_.fixedDeltaTime = dt > 0.0f ? dt : clock_.fixedDeltaTime; }

    // Engine side: the frame loop drives the clock through these.
    static void Reset();
    static void BeginFrame(float unscaledDelta, float realDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static bool FixedStepDue();

private:
    struct Clock {
        float time = 0.0f;
        float deltaTime = 0.0f;
        float fixedDeltaTime = 0.02f;
        float fixedTime = 0.0f;
        float unscaledTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float realTime = 0.0f;
        float timeScale = 1.0f;
        int frameCount = 0;
        bool inFixed = false;
    };
    static Clock clock_;
};

}  // namespace platform
