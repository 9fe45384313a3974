#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {
class RectTransform;
class UIImage;
}  // namespace platform

// A vertical slider: the handle rides a track whose pivot is at its bottom,
// and a press or drag sets the position from the pointer's height.
class ScaleButtonSound : public platform::Behaviour,
                         public platform::IPointerDownHandler,
                         public platform::IDragHandler,
                         public platform::IInitializePotentialDragHandler {
    CF_COMPONENT(ScaleButtonSound)
public:
    float pos = 0.0f;
    // The track (pivot at the bottom).
    platform::Ref<platform::RectTransform> rectTransform;
    platform::Ref<platform::UIImage> handle;
    std::function<void(float)> posChange;

    // Clamps to 0..1, stores it and places the handle.
    void SetPos(float newPos);
    void SetCoordinates(const platform::PointerEventData& e);

    void OnPointerDown(platform::PointerEventData& e) override { SetCoordinates(e); }
    void OnDrag(platform::PointerEventData& e) override { SetCoordinates(e); }
    void OnInitializePotentialDrag(platform::PointerEventData& e) override { e.useDragThreshold = false; }
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;
};
