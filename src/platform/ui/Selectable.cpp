/*
 * Tracks whether a control is held and shows its state as a tint on the target graphic. The
 * pointer handlers only set a flag; LateUpdate works the colour out anew from that flag and
 * IsInteractable, so a change in a canvas group shows without any notice to this class.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::Awake() {
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

// A press still held is forgotten here, so the control does not come back looking pressed.
void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint(normalColor);
}

void Selectable::LateUpdate() {
    if (transition != Transition::ColorTint)
        return;
    // Being unusable wins over being pressed.
    if (!IsInteractable()) {
        ApplyTint(disabledColor);
    } else {
        ApplyTint(pressed_ ? pressedColor : normalColor);
    }
}

void Selectable::ApplyTint(Color c) {
    if (Graphic* g = targetGraphic.get())
        g->SetTint(c);
}

void Selectable::Fields(FieldVisitor& f) {
    f.Field("interactable", interactable);
    f.Field("targetGraphic", targetGraphic);
    f.Field("transition", transition);
    f.Field("normalColor", normalColor);
    f.Field("pressedColor", pressedColor);
    f.Field("disabledColor", disabledColor);
}

}  // namespace platform
