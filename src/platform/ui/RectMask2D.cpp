/*
 * Registers the mask and takes its clip from the rectangle on the same object, a default Rect
 * without one.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

CF_REGISTER_COMPONENT(RectMask2D);

Rect RectMask2D::screenClip() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->screenRect() : Rect{};
}

}  // namespace platform
