/*
 * Switches a row of buttons between shown and hidden, with an open and a close button trading
 * places. ShowButtons hides the open button and then runs SwapToClose, while CloseButtons hides
 * the close button and then runs SwapToOpen. These swaps run from the hide animation's callback,
 * so the active flags change after the call that asked for them. The callbacks hold a Ref to the
 * row and test it first, because the row may be gone by the time an animation ends.
 */
#include "ui/IngameButtons.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "services/AnayliticManager.h"
#include "ui/AnimatedButtons.h"
#include "ui/OpenCloseMenuButton.h"

using platform::Ref;

CF_REGISTER_COMPONENT(IngameButtons);

namespace {

void SetActive(const Ref<OpenCloseMenuButton>& b, bool active) {
    if (b)
        b->gameObject()->SetActive(active);
}

bool ActiveInScene(const Ref<OpenCloseMenuButton>& b) {
    return b && b->gameObject()->activeInHierarchy();
}

}  // namespace

void IngameButtons::Fields(platform::FieldVisitor& f) {
    f.Field("buttons", buttons);
    f.Field("openButton", openButton);
    f.Field("closeButton", closeButton);
}

void IngameButtons::SwapToClose() {
    SetActive(openButton, false);
    SetActive(closeButton, true);
    if (closeButton)
        closeButton->AnimateShow(nullptr);
}

void IngameButtons::SwapToOpen() {
    SetActive(closeButton, false);
    SetActive(openButton, true);
    if (openButton)
        openButton->AnimateShow(nullptr);
}

// Brings the row back after CloseButtonsAll, which can leave this object inactive. The row's
// buttons are switched off directly, with no hide animation.
void IngameButtons::ShowOnlyOpen() {
    gameObject()->SetActive(true);
    SetActive(openButton, true);
    if (openButton)
        openButton->AnimateShow(nullptr);
    SetActive(closeButton, false);
    for (auto& b : buttons)
        if (b)
            b->gameObject()->SetActive(false);
}

void IngameButtons::ShowButtons() {
    gameObject()->SetActive(true);
    AnayliticManager::ReportScreenVisit("show_buttons_panel" + gameObject()->name);
    // Only an open button on screen has to animate away before the close button takes its place;
    // otherwise the close button comes in at once.
    if (ActiveInScene(openButton)) {
        Ref<IngameButtons> self(this);
        openButton->AnimateHide([self] {
            if (self)
                self->SwapToClose();
        });
    } else {
        SetActive(closeButton, true);
        if (closeButton)
            closeButton->AnimateShow(nullptr);
    }
    // Radio buttons also refresh their connection state here once the radio
    // player's buttons exist.
    for (auto& b : buttons)
        if (b)
            b->AnimateShow(nullptr);
}

void IngameButtons::CloseButtons() {
    Ref<IngameButtons> self(this);
    if (closeButton) {
        closeButton->AnimateHide([self] {
            if (self)
                self->SwapToOpen();
        });
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i])
            continue;
        bool last = i + 1 == buttons.size();
        buttons[i]->AnimateHide(last ? AnimatedButtons::Callback([self] {
            if (self)
                self->gameObject()->SetActive(true);
        })
                                     : AnimatedButtons::Callback());
    }
}

void IngameButtons::CloseButtonsAll() {
    if (ActiveInScene(openButton)) {
        // The callback captures its own Ref to the button, so it does not reach through this row.
        Ref<OpenCloseMenuButton> b = openButton;
        openButton->AnimateHide([b] { SetActive(b, false); });
    }
    if (ActiveInScene(closeButton)) {
        Ref<OpenCloseMenuButton> b = closeButton;
        closeButton->AnimateHide([b] { SetActive(b, false); });
    }
    Ref<IngameButtons> self(this);
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i])
            continue;
        // The button in the final slot, index 2 of 3, carries the callback that switches off the
        // whole row.
        bool last = i + 1 == buttons.size();
        buttons[i]->AnimateHide(last ? AnimatedButtons::Callback([self] {
            if (self)
                self->gameObject()->SetActive(false);
        })
                                     : AnimatedButtons::Callback());
    }
}

void IngameButtons::SetOpenMenuButtonActive(bool active) {
    // A request made while the open button is hidden is dropped, not remembered for its next
    // showing.
    if (!ActiveInScene(openButton))
        return;
    if (active)
        openButton->AnimateToActive(nullptr);
    else
        openButton->AnimateToInactive(nullptr);
}
