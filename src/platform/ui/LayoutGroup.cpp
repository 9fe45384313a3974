/*
 * Gives layout groups their shared parts: choosing the children that take part, storing measured
 * totals per axis and turning a position in the group into a child's anchored position. The
 * horizontal measure collects the children, so it has to run before code that relies on the list.
 * Enabling and disabling keep the rebuilder's list of controllers current.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* LayoutGroup::rectTransform() const {
    return GetComponent<RectTransform>();
}

// RebuildAll passes over canvases without a listed controller, so an override has to call this
// too.
void LayoutGroup::OnEnable() {
    LayoutRebuilder::ControllerEnabled(this);
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::ControllerDisabled(this);
}

void LayoutGroup::CollectChildren() {
    children_.clear();
    for (Transform* t : transform()->children()) {
        GameObject* go = t->gameObject();
        if (!go->IsAlive() || !go->activeSelf())
            continue;
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (rt && !LayoutUtility::IgnoresLayout(rt))
            children_.push_back(rt);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const RectTransform* rt = rectTransform();
    float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0.0f;
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child)
        return;
    child->SetAnchors({0, 1}, {0, 1});
    Vector2 delta = child->sizeDelta();
    if (size >= 0.0f) {
        if (axis == 0) {
            delta.x = size;
        } else {
            delta.y = size;
        }
        child->SetSizeDelta(delta);
    }
    // With both anchors in one point the size delta is the size itself, so this also holds for a
    // child that keeps its size.
    float s = axis == 0 ? delta.x : delta.y;
    Vector2 p = child->anchoredPosition();
    if (axis == 0) {
        p.x = pos + s * child->pivot().x;
    } else {
        // Positions count down from the top but y grows upwards: pos 10, size 100 and pivot 0.5
        // give -60.
        p.y = -pos - s * (1.0f - child->pivot().y);
    }
    child->SetAnchoredPosition(p);
}

void LayoutGroup::Fields(FieldVisitor& f) {
    f.Field("padding", padding);
    f.Field("childAlignment", childAlignment);
}

}  // namespace platform
