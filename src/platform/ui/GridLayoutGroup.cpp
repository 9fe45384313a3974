/*
 * Lays out children in equal cells, first reporting the grid's size per axis and then placing the
 * cells. The horizontal layout pass only sizes the children; the vertical one sets both positions,
 * because a cell's row and column are worked out together. A flexible grid derives its row count
 * from its current width, so its width must be set before its height is calculated.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

namespace platform {

CF_REGISTER_COMPONENT(GridLayoutGroup);

namespace {

// Divides rounding up, so that a partly filled line counts: 7 children in 3 columns give (7 + 2) /
// 3 = 3 rows. A divisor of zero or less gives 0.
int CeilDiv(int n, int d) {
    return d > 0 ? (n + d - 1) / d : 0;
}

// How many cells of `cell` with `gap` between them fit into `space`.
int CellsThatFit(float space, float cell, float gap) {
    if (cell + gap <= 0.0f)
        return INT_MAX;
    // The last cell needs no gap after it, so one gap is added to the space: 320 units with cells
    // of 100 and gaps of 10 give 330 / 110 = 3. The small addition keeps rounding from losing a
    // cell that fits exactly, and a space too narrow for one cell still gets one.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren().size());
    int count = std::max(1, constraintCount);
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, count);
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
        // ask for ceil(3.16) = 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    auto width = [&](int columns) {
        // Each column brings a gap and the last one is taken off again: 3 columns of 100 with gaps
        // of 10 are 330 - 10 = 320, plus padding.
        return padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    int count = std::max(1, constraintCount);
    int rows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
    } else {
        const RectTransform* rt = rectTransform();
        // This is the width the horizontal pass has already given the grid; an older width would
        // give the wrong number of rows.
        float width = rt ? rt->rect().width : 0.0f;
        rows = CeilDiv(n, CellsThatFit(width - padding.horizontal(), cellSize.x, spacing.x));
    }
    float height = padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& kids = rectChildren();
    int n = static_cast<int>(kids.size());
    if (axis == 0) {
        // Widths first: the rows are laid out with the heights.
        for (RectTransform* child : kids) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    const RectTransform* rt = rectTransform();
    // Without children the clamps below would have an upper bound of 0 under a lower bound of 1,
    // which std::clamp does not allow.
    if (!rt || n == 0)
        return;
    Rect r = rt->rect();
    int count = std::max(1, constraintCount);
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count;
        cellsY = CeilDiv(n, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count;
        cellsX = CeilDiv(n, cellsY);
    } else {
        cellsX = CellsThatFit(r.width - padding.horizontal(), cellSize.x, spacing.x);
        cellsY = CellsThatFit(r.height - padding.vertical(), cellSize.y, spacing.y);
    }
    // The corner's number holds both directions, odd for right and 2 or more for lower: LowerLeft
    // is 2, giving cornerX 0 and cornerY 1. Reordering the enum would break this.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts only the columns in use, so that alignment moves the filled block: 2 children
        // where 5 columns fit make a block 2 wide.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        // The remainder runs along the start axis and the quotient counts full lines: with 3 per
        // line, child 4 lands at x 1, y 1 when filling by rows.
        int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors within the columns in use, so the first of 3 goes to column 2.
        if (cornerX == 1)
            x = actualX - 1 - x;
        if (cornerY == 1)
            y = actualY - 1 - y;
        SetChildAlongAxis(kids[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * x,
                          cellSize.x);
        SetChildAlongAxis(kids[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * y,
                          cellSize.y);
    }
}

void GridLayoutGroup::Fields(FieldVisitor& f) {
    LayoutGroup::Fields(f);
    f.Field("cellSize", cellSize);
    f.Field("spacing", spacing);
    f.Field("startCorner", startCorner);
    f.Field("startAxis", startAxis);
    f.Field("constraint", constraint);
    f.Field("constraintCount", constraintCount);
}

}  // namespace platform
