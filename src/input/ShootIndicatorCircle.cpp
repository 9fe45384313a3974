/*
 * Turns a shot's angle and power into a radial fill and a uniform scale. The side must be set
 * before SetUp, which reads it to choose the fill's origin, direction and angle.
 */
#include "input/ShootIndicatorCircle.h"

#include <array>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIImage.h"

using platform::Mathf;

CF_REGISTER_COMPONENT(ShootIndicatorCircle);

void ShootIndicatorCircle::Fields(platform::FieldVisitor& f) {
    f.Field("circleMask", circleMask);
    f.Field("orentation", orentation);
}

void ShootIndicatorCircle::SetUp(float fillPercentage_, float fillAngle, float zoomFactor) {
    angle = fillAngle;
    fillPercentage = Mathf::Clamp01(fillPercentage_);
    bool right = orentation == Orentation::RIGHT;
    // Measured from the left-hand horizontal instead: a shot at 120 degrees leaves a sector of 60,
    // a fill of one sixth.
    if (!right)
        angle = 180.0f - angle;
    if (platform::UIImage* mask = circleMask.get()) {
        mask->type = platform::ImageType::Filled;
        mask->fillMethod = platform::FillMethod::Radial360;
        mask->fillOrigin = static_cast<int>(right ? platform::Origin360::Right : platform::Origin360::Left);
        // From the right-hand horizontal the sector opens upwards counter-clockwise, from the left clockwise.
        mask->fillClockwise = !right;
        mask->fillAmount = angle / 360.0f;
    }
    // A zoom of zero or less is ignored, leaving the power alone as the scale.
    float s = zoomFactor > 0.0f ? fillPercentage / zoomFactor : fillPercentage;
    transform()->SetLocalScale({s, s, s});
}
