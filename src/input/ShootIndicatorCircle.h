#pragma once

#include <span>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Ref.h"

namespace platform {
class UIImage;
}

// The sector of the aiming indicator: it spans from the horizontal on the
// shooting side up to the shot direction, and its size is the power.
class ShootIndicatorCircle : public platform::Behaviour {
    CF_COMPONENT(ShootIndicatorCircle)
public:
    enum class Orentation { LEFT = 0, RIGHT = 1 };

    // A radially filled image on a square rectangle.
    platform::Ref<platform::UIImage> circleMask;
    float angle = 0.0f;
    float fillPercentage = 0.0f;
    Orentation orentation = Orentation::RIGHT;

    // `fillAngle` in degrees from +x (0..180); scale = power / zoom.
    void SetUp(float fillPercentage, float fillAngle, float zoomFactor);
    void SetToLeft() { orentation = Orentation::LEFT; }
    void SetToRight() { orentation = Orentation::RIGHT; }

    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
};

CF_ENUM_NAMES(ShootIndicatorCircle::Orentation, "LEFT", "RIGHT")
