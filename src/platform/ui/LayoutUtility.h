#pragma once

namespace platform {

class RectTransform;

// The sizes an element reports for layout, combined over its components: the
// highest priority wins, ties take the largest value. Axis 0 is width, 1 height.
struct LayoutUtility {
    static float GetMinSize(const RectTransform* rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    // Whether a LayoutElement takes the object out of its parent's layout.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace platform
