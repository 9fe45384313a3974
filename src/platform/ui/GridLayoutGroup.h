#pragma once

#include <span>

#include "platform/engine/EnumNames.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {

// Children in cells of one size, filled row by row (or column by column) from
// a start corner. The number of columns is fixed, derived from a fixed
// number of rows, or as many as fit the width.
class GridLayoutGroup : public LayoutGroup {
    CF_COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void Fields(FieldVisitor& f) override;

private:
    void SetCellsAlongAxis(int axis);
};

CF_ENUM_NAMES(GridLayoutGroup::Corner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight")
CF_ENUM_NAMES(GridLayoutGroup::Axis, "Horizontal", "Vertical")
CF_ENUM_NAMES(GridLayoutGroup::Constraint, "Flexible", "FixedColumnCount", "FixedRowCount")

}  // namespace platform
