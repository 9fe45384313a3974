#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace platform {

// A column of children, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    CF_COMPONENT(VerticalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace platform
