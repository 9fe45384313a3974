#pragma once

#include <span>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EnumNames.h"
#include "platform/ui/ILayoutElement.h"

namespace platform {

// Sizes its own rectangle to what its components report (a text to the height
// its lines need, a group to its children), per axis.
class ContentSizeFitter : public Behaviour, public ILayoutController {
    CF_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    void Fit(int axis);
};

CF_ENUM_NAMES(ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize")

}  // namespace platform
