#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class UIImage;
}

// The arrow of the aiming indicator: it points in the shot direction and its
// length is the power.
class ShootLineArrowIndicator : public platform::Behaviour {
    CF_COMPONENT(ShootLineArrowIndicator)
public:
    // Interface units at full power.
    static constexpr float fullLenght = 261.0f;

    // The shaft, its rectangle growing from its left edge.
    platform::Ref<platform::UIImage> fillImage;
    float fillPercentage = 0.0f;
    float angle = 0.0f;

    // Width = power × 261 / zoom; turned `angle` degrees (0 right, 90 up).
    void SetArrow(float fillPerc, float angle, float zoomFactor);

    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
};
