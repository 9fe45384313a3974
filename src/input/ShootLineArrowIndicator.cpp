/*
 * Stretches the shaft with the power and turns it to the shot's angle. No side is needed, because
 * the rotation alone reaches both left and right.
 */
#include "input/ShootLineArrowIndicator.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

using platform::Mathf;

CF_REGISTER_COMPONENT(ShootLineArrowIndicator);

void ShootLineArrowIndicator::Fields(platform::FieldVisitor& f) {
    f.Field("fillImage", fillImage);
}

void ShootLineArrowIndicator::SetArrow(float fillPerc, float angle_, float zoomFactor) {
    fillPercentage = Mathf::Clamp01(fillPerc);
    angle = angle_;
    // A zoom of zero or less counts as 1. Power 0.5 at zoom 2 gives a shaft 65.25 wide.
    float zoom = zoomFactor > 0.0f ? zoomFactor : 1.0f;
    if (platform::UIImage* image = fillImage.get())
        if (platform::RectTransform* rect = image->rectTransform())
            rect->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal,
                                            fillPercentage * fullLenght / zoom);
    transform()->SetLocalEulerAngles({0.0f, 0.0f, angle});
}
