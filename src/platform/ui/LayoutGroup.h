#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

class RectTransform;

// Base of the groups that place their children. A group measures its
// children bottom-up (its own min/preferred/flexible sizes are then readable,
// the "measured size") and places them top-down; the rebuild runs before each
// frame is drawn and at once through LayoutRebuilder. Children it places get
// their anchors at the group's upper-left corner.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return totalMin_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    void CalculateLayoutInputHorizontal() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

    // The children taking part (active, with a rectangle, not ignoring layout).
    const std::vector<RectTransform*>& rectChildren() const { return children_; }

protected:
    RectTransform* rectTransform() const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Where content of `requiredSpaceWithoutPadding` starts along an axis, by
    // the child alignment (from the left edge, or down from the top edge).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Places a child at `pos` from the left (axis 0) or down from the top
    // (axis 1), with `size` along that axis; size < 0 keeps its size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1.0f);
    void CollectChildren();

private:
    std::vector<RectTransform*> children_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace platform
