#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform {

// Children in a row (or a column) with `spacing` between them. With
// childControl the group sizes the children from what they report (min,
// preferred, then flexible shares of the room left over); without it they keep
// their own size. childForceExpand makes every child flexible.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    void Fields(FieldVisitor& f) override;

protected:
    // Measures along an axis; `vertical` is whether the group is a column.
    void CalcAlongAxis(int axis, bool vertical);
    void SetChildrenAlongAxis(int axis, bool vertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace platform
