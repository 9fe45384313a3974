#include "platform/ui/Button.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace platform {

CF_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    // Copies: a bound method may change the bindings or destroy the button.
    std::vector<PersistentCall> calls = onClickCalls;
    for (PersistentCall& call : calls) UiActions::Invoke(call.target.get(), call.method);
    onClick.Invoke();
}

void Button::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f.Field("onClick", onClickCalls);
}

}  // namespace platform
