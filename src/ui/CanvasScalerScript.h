#pragma once

#include "platform/engine/Behaviour.h"

// Fits the interface canvas to the screen: the interface is laid out for a
// screen 1920 units wide. Every conversion from screen pixels to interface
// units divides by `scaleFactor`.
class CanvasScalerScript : public platform::Behaviour {
    CF_COMPONENT(CanvasScalerScript)
public:
    static constexpr float DEFAULT_RESOLUTION = 1920.0f;
    // Screen width / DEFAULT_RESOLUTION; 1 until a scaler is created.
    static inline float scaleFactor = 1.0f;

    // The factor for a screen `width` pixels wide.
    static float ScaleFor(int width) { return static_cast<float>(width) / DEFAULT_RESOLUTION; }

    void Awake() override;
    bool WantsUpdate() const override { return false; }
};
