/*
 * Measures and places children for both rows and columns. Along the group's direction sizes add
 * up; across it the largest child decides. CalcAlongAxis stores the totals that
 * SetChildrenAlongAxis later reads to share out the room, so an axis must be measured before it is
 * placed. Both take child sizes from GetChildSizes with the same flags, which keeps the shares in
 * step with the totals.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Mathf.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool control, bool expand,
                                                    float& min, float& preferred, float& flexible) const {
    if (control) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child the group does not control counts with its own size as both minimum and
        // preferred, so its slot cannot shrink below it.
        min = preferred = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        flexible = 0.0f;
    }
    // Raises the share to at least 1: a child without one joins in, while a child asking for 3
    // keeps 3.
    if (expand)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool vertical) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True when the axis runs across the children: for the height of a row (false, 1) and the
    // width of a column (true, 0).
    bool alongOtherAxis = vertical != (axis == 1);
    const auto& kids = rectChildren();
    for (RectTransform* child : kids) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Padding is added per child because the largest sum wins here; an empty group still
            // reports its padding.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after every child, one too many: 50 and 30 with spacing 10 come to 100,
    // then 90. An empty group added none, so nothing is taken off.
    if (!alongOtherAxis && !kids.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // A child may report a minimum above its preferred size; the total preferred size must not
    // fall below the minimum, as the placing step interpolates between them.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool vertical) {
    const RectTransform* rt = rectTransform();
    if (!rt)
        return;
    float size = axis == 0 ? rt->rect().width : rt->rect().height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = vertical != (axis == 1);
    const auto& kids = rectChildren();
    if (alongOtherAxis) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : kids) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            // With size 200, inner 180, minimum 50 and preferred 100, a flexible child gets 180
            // and any other 100. If inner falls to 40 the child still gets 50 and overflows.
            float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // The child keeps its size and is aligned within its slot: own size 100 in a slot
                // of 180 at alignment 0.5 moves by 40.
                float offsetInCell = (required - own) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0.0f;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            // No child takes the surplus, so the whole block is aligned instead. The total
            // includes padding, which is removed to leave the content's size.
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
        } else {
            // Surplus per unit of flexibility: 100 left over among shares of 1 and 3 gives 25 each
            // unit, so 25 and 75.
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    // How far the children grow from minimum to preferred: totals of 100 and 200 in a size of 150
    // give 0.5. Below the total minimum it stays 0, so children overflow rather than shrink
    // further. Equal totals skip the division by zero.
    float minMaxLerp = 0.0f;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : kids) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        float childSize =
            Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child does not
        // shift those after it.
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& f) {
    LayoutGroup::Fields(f);
    f.Field("spacing", spacing);
    f.Field("childForceExpandWidth", childForceExpandWidth);
    f.Field("childForceExpandHeight", childForceExpandHeight);
    f.Field("childControlWidth", childControlWidth);
    f.Field("childControlHeight", childControlHeight);
}

}  // namespace platform
