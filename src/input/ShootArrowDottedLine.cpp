/*
 * Sizes a tiled image to a whole number of dots and turns the transform to face either side. Width
 * and side are independent, so they may be set in either order.
 */
#include "input/ShootArrowDottedLine.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

using platform::Mathf;

CF_REGISTER_COMPONENT(ShootArrowDottedLine);

void ShootArrowDottedLine::Fields(platform::FieldVisitor& f) {
    f.Field("fillImage", fillImage);
}

void ShootArrowDottedLine::SetDottedLenght(float fillPerc, float zoomFactor) {
    fillPercentage = Mathf::Clamp01(fillPerc);
    float zoom = zoomFactor > 0.0f ? zoomFactor : 1.0f;
    // Truncation drops a partial dot: power 0.5 at zoom 1 gives 5.5, so 5 dots and a width of 120;
    // at zoom 2 it gives 2.75, so 2 dots and 48.
    float dots = std::trunc(fillPercentage * static_cast<float>(maxDots) / zoom);
    if (platform::UIImage* image = fillImage.get())
        if (platform::RectTransform* rect = image->rectTransform())
            rect->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal, singleLenght * dots);
}

void ShootArrowDottedLine::SetToRight() {
    transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void ShootArrowDottedLine::SetToLeft() {
    transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
}
