#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"

namespace platform {
class RectTransform;
class UIImage;
}  // namespace platform

// A half-round gauge (the volume knob): fill, a handle turning through 180°
// and, optionally, a handle colour blending from start to end.
class HalfCircleFill : public platform::Behaviour {
    CF_COMPONENT(HalfCircleFill)
public:
    platform::Ref<platform::RectTransform> handleHolder;
    platform::Ref<platform::UIImage> circleFill;
    platform::Ref<platform::UIImage> handle;
    bool withColorHandle = false;
    platform::Color startColor = platform::Color::white();
    platform::Color endColor = platform::Color::white();

    // Share 0..1 (clamped; a value that is not a number counts as 0).
    void SetUp(float percentage);
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
};
