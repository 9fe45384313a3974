#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace platform {

// A row of children, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    CF_COMPONENT(HorizontalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace platform
