#pragma once

#include "platform/engine/Behaviour.h"

// One walkable area of a hole (its box collider sits on the same object). It
// also tells the camera how high in the picture a ball lying here should sit.
class WalkingZone : public platform::Behaviour {
    CF_COMPONENT(WalkingZone)
public:
    // The ball a third of the way up the screen, unless a scene says otherwise.
    static constexpr float DEFAULT_VERTICAL_CAMERA_RATIO = 0.33333f;

    float verticalCameraRatio = DEFAULT_VERTICAL_CAMERA_RATIO;

    // Fraction of the screen height at which the camera shows a ball in this zone.
    float GetVerticalCameraRatio() const { return verticalCameraRatio; }
    void SetVerticalCameraRatio(float newRatio) { verticalCameraRatio = newRatio; }

    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
};
