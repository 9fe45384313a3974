/*
 * Queues a mask region for its rectangle on each Submit. The four local corners, half of `size`
 * either side of the pivot, go through the object's transform, so the region follows its position,
 * rotation and scale, and the sorting range travels along with them.
 */
#include "platform/render/SpriteMask.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"

namespace platform {

CF_REGISTER_COMPONENT(SpriteMask);

void SpriteMask::Submit(RenderQueue& queue) {
    MaskRegion region;
    Vector2 h = size * 0.5f;
    const Vector2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    Affine m = transform()->localToWorldMatrix();
    for (int i = 0; i < 4; ++i) region.corners[i] = m.Apply({local[i].x, local[i].y, 0.0f});
    region.backSortingOrder = backSortingOrder;
    region.frontSortingOrder = frontSortingOrder;
    queue.AddMask(region);
}

void SpriteMask::Fields(FieldVisitor& f) {
    f.Field("size", size);
    f.Field("frontSortingOrder", frontSortingOrder);
    f.Field("backSortingOrder", backSortingOrder);
}

}  // namespace platform
