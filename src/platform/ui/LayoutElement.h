#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/ILayoutElement.h"

namespace platform {

// Overrides the sizes an element reports to its layout group (-1: leave to the
// element's other components), or takes it out of the layout altogether.
class LayoutElement : public Behaviour, public ILayoutElement {
    CF_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;
    float minWidthValue = -1.0f;
    float minHeightValue = -1.0f;
    float preferredWidthValue = -1.0f;
    float preferredHeightValue = -1.0f;
    float flexibleWidthValue = -1.0f;
    float flexibleHeightValue = -1.0f;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }

    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace platform
