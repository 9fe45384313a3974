#pragma once

#include <span>

#include "platform/engine/EnumNames.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

// A value between two bounds set by pressing or dragging along a track. The
// fill rectangle stretches from the start to the value and the handle sits at
// the value (both by their anchors); the track is the handle's parent, else
// the fill's parent, else the slider's own rectangle. Dragging starts at once.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    CF_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    // Called with the new value whenever it changes (not by SetValueWithoutNotify).
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    void OnEnable() override { UpdateVisuals(); }
    void Fields(FieldVisitor& f) override;

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& e);
    void UpdateVisuals();
    RectTransform* Track() const;
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float value_ = 0.0f;
};

CF_ENUM_NAMES(Slider::Direction, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")

}  // namespace platform
