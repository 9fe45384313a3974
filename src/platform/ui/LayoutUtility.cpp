/*
 * Answers what size an object reports for layout by asking the enabled layout elements among its
 * components and settling on one value. The three size queries differ in the getter they hand to
 * the shared search, and the preferred size is raised to the minimum afterwards. Sizes are read as
 * they stand, so a group has to be measured before its parent asks.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

template <class F>
float Property(const RectTransform* rect, F get, float fallback) {
    if (!rect)
        return fallback;
    float value = fallback;
    int best = -1000000;
    for (const auto& c : rect->gameObject()->components()) {
        if (!c->IsAlive() || !c->isActiveAndEnabled())
            continue;
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e)
            continue;
        float v = get(*e);
        // Negative means no opinion, so a lower priority can still answer. Zero is an answer and
        // can win.
        if (v < 0.0f)
            continue;
        // 50 at priority 1 beats 80 at priority 0; with both at priority 1 the result is 80.
        int p = e->layoutPriority();
        if (p > best) {
            best = p;
            value = v;
        } else if (p == best && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0 ? Property(
                                 rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                           : Property(
                                 rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // The two searches may be won by different components, so a preferred 40 can meet a minimum of
    // 60; the result is then 60.
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    // A missing rectangle counts as ignored, so callers need no check of their own.
    if (!rect)
        return true;
    for (LayoutElement* e : rect->gameObject()->GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout)
            return true;
    return false;
}

}  // namespace platform
