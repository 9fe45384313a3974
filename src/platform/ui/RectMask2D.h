#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

// Clips everything below it to its own rectangle (the viewport of a scroll
// list), for drawing and for touches alike. Nested masks intersect. The clip
// is the rectangle's box on the screen, so it is meant for unrotated viewports.
class RectMask2D : public Component {
    CF_COMPONENT(RectMask2D)
public:
    // The clip area in screen pixels (origin bottom-left).
    Rect screenClip() const;
    bool WantsUpdate() const override { return false; }
};

}  // namespace platform
