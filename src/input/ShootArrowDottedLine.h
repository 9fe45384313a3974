#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class UIImage;
}

// The dotted line of the aiming indicator: whole dots along the ground on the
// shooting side, more of them the stronger the shot.
class ShootArrowDottedLine : public platform::Behaviour {
    CF_COMPONENT(ShootArrowDottedLine)
public:
    static constexpr int maxDots = 11;
    // Interface units per dot.
    static constexpr float singleLenght = 24.0f;

    float fillPercentage = 0.0f;
    // A horizontally tiled dot, its rectangle growing from its left edge.
    platform::Ref<platform::UIImage> fillImage;

    // Width = whole dots for the power, divided by the zoom; height unchanged.
    void SetDottedLenght(float fillPerc, float zoomFactor);
    void SetToRight();
    // Mirrored about its vertical axis, so that it runs to the left.
    void SetToLeft();

    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
};
