/*
 * Resizes an element to the minimum or preferred size its layout reports, one axis per call. While
 * enabled it is registered with LayoutRebuilder as a controller.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform {

CF_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::ControllerEnabled(this);
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::ControllerDisabled(this);
}

// Axis 0 is horizontal and any other value vertical. An unconstrained axis keeps its size, and
// without a RectTransform nothing happens.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    RectTransform* rt = GetComponent<RectTransform>();
    if (mode == FitMode::Unconstrained || !rt)
        return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    // Sets the resulting size while leaving the anchors as they are.
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

void ContentSizeFitter::Fields(FieldVisitor& f) {
    f.Field("horizontalFit", horizontalFit);
    f.Field("verticalFit", verticalFit);
}

}  // namespace platform
