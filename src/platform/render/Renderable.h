#pragma once

#include "platform/engine/Component.h"
#include "platform/render/RenderQueue.h"

namespace platform {

// Base of every component that draws into the world (sprites, trails,
// particles, masks, skeletons). Each rendered frame the world renderer calls
// Submit on every enabled renderable of an active object, in scene order.
class Renderable : public Component {
public:
    // Higher orders draw on top; equal orders draw far before near.
    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;

    // Puts this frame's shapes into the queue (world space).
    virtual void Submit(RenderQueue& queue) = 0;

    // Scene fields: sortingOrder, maskInteraction.
    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace platform
