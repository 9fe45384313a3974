/*
 * Turns the pointer's height on the track into a position from 0 to 1, and a position into the
 * handle's place. A press or drag reports through posChange and then calls SetPos, which itself
 * reports nothing.
 */
#include "ui/settings/ScaleButtonSound.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

CF_REGISTER_COMPONENT(ScaleButtonSound);

void ScaleButtonSound::Fields(platform::FieldVisitor& f) {
    f.Field("rectTransform", rectTransform);
    f.Field("handle", handle);
}

void ScaleButtonSound::SetPos(float newPos) {
    pos = std::clamp(newPos, 0.0f, 1.0f);
    if (!handle || !rectTransform)
        return;
    // On a track 200 high, a position of 0.25 puts the handle at 50.
    if (auto* rt = handle->GetComponent<platform::RectTransform>())
        rt->SetAnchoredPosition({0.0f, rectTransform->size().y * pos});
}

void ScaleButtonSound::SetCoordinates(const platform::PointerEventData& e) {
    if (!rectTransform)
        return;
    platform::Vector2 local;
    if (!rectTransform->ScreenPointToLocalPoint(e.position, local))
        return;
    const float height = rectTransform->size().y;
    // A track without height gives 0 and avoids the division; a pointer at 250 on a track of 200
    // gives 1.
    const float p = height > 0.0f ? std::clamp(local.y / height, 0.0f, 1.0f) : 0.0f;
    if (posChange)
        posChange(p);
    SetPos(p);
}
