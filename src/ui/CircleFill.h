#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class RectTransform;
class UIImage;
}  // namespace platform

// A round gauge: the ring fills to a share and its handle turns with it.
class CircleFill : public platform::Behaviour {
    CF_COMPONENT(CircleFill)
public:
    platform::Ref<platform::RectTransform> handleHolder;
    platform::Ref<platform::UIImage> circleFill;

    // Share 0..1 (clamped; a value that is not a number counts as 0).
    void SetUp(float percentage);
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

    // The share a gauge shows for any input.
    static float Share(float percentage);
};
