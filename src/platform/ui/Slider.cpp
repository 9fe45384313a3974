/*
 * Turns a pointer position into a value and the value into anchor positions. A press or drag is
 * mapped onto the track as a fraction from 0 to 1, which becomes a value between the bounds and
 * goes through Set, where it is limited, stored, shown and announced. The visuals are always
 * derived from the stored value, never from the pointer.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace platform {

CF_REGISTER_COMPONENT(Slider);

float Slider::Clamped(float v) const {
    // The bounds may be given in either order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    bool changed = v != value_;
    // The value and visuals are updated before the event, so a listener that reads value() sees
    // the new one.
    value_ = v;
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // Equal bounds leave no span to measure along, so the fraction is taken as 0.
    if (minValue == maxValue)
        return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n)));
}

RectTransform* Slider::Track() const {
    for (RectTransform* r : {handleRect.get(), fillRect.get()})
        if (r && r->parentRect())
            return r->parentRect();
    return GetComponent<RectTransform>();
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base call records the press; the value then jumps to the pressed point without waiting
    // for a drag.
    Selectable::OnPointerDown(e);
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    UpdateDrag(e);
}

void Slider::UpdateDrag(const PointerEventData& e) {
    if (!IsInteractable())
        return;
    RectTransform* track = Track();
    Vector2 local;
    if (!track || !track->ScreenPointToLocalPoint(e.position, local))
        return;
    Rect r = track->rect();
    // Both the point and the rectangle are relative to the track's pivot. On a track from -50 to
    // 50, x = 25 gives 0.75, or a fraction of 0.25 when reversed.
    float n = axis() == 0 ? Mathf::InverseLerp(r.xMin(), r.xMax(), local.x)
                          : Mathf::InverseLerp(r.yMin(), r.yMax(), local.y);
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        float& loA = a == 0 ? lo.x : lo.y;
        float& hiA = a == 0 ? hi.x : hi.y;
        // Only the anchors along the slider's axis move. At n = 0.25 the fill spans 0 to 0.25, or
        // 0.75 to 1 when reversed.
        loA = reversed() ? 1.0f - n : 0.0f;
        hiA = reversed() ? 1.0f : n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        float at = reversed() ? 1.0f - n : n;
        (a == 0 ? lo.x : lo.y) = at;
        (a == 0 ? hi.x : hi.y) = at;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f.Field("fillRect", fillRect);
    f.Field("handleRect", handleRect);
    f.Field("direction", direction);
    f.Field("minValue", minValue);
    f.Field("maxValue", maxValue);
    f.Field("wholeNumbers", wholeNumbers);
    f.Field("value", value_);
}

}  // namespace platform
