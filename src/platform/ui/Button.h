#pragma once

#include <vector>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiActions.h"

namespace platform {

// A control that reports a click: a press released over the button while it
// is still interactable (made non-interactable before the release, it does
// not click). The scene's bound methods run first, then onClick's members.
class Button : public Selectable, public IPointerClickHandler {
    CF_COMPONENT(Button)
public:
    Event<> onClick;
    std::vector<PersistentCall> onClickCalls;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code, under the same rule.
    void Press();

    void Fields(FieldVisitor& f) override;
};

}  // namespace platform
