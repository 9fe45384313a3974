#pragma once

#include "platform/engine/Vector2.h"
#include "platform/render/Renderable.h"

namespace platform {

// Clips the sprites of sorting orders backSortingOrder..frontSortingOrder that
// ask to be masked (their maskInteraction) to the screen box of this
// rectangle (`size`, centred on the object). Switch it with SetEnabled.
class SpriteMask : public Renderable {
    CF_COMPONENT(SpriteMask)
public:
    Vector2 size{1.0f, 1.0f};
    int frontSortingOrder = 0;
    int backSortingOrder = 0;

    void Submit(RenderQueue& queue) override;
    void Fields(FieldVisitor& f) override;
};

}  // namespace platform
