#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class AnimatedButtons;
class OpenCloseMenuButton;

// A row of animated buttons behind an open button and a close button that
// share one place: the open button shows the row, the close button hides it.
class IngameButtons : public platform::Behaviour {
    CF_COMPONENT(IngameButtons)
public:
    std::vector<platform::Ref<AnimatedButtons>> buttons;
    platform::Ref<OpenCloseMenuButton> openButton;
    platform::Ref<OpenCloseMenuButton> closeButton;

    void ShowOnlyOpen();
    void ShowButtons();
    void CloseButtons();
    void CloseButtonsAll();
    // Dims or restores the open button while the hole's input allows a menu.
    void SetOpenMenuButtonActive(bool active);

    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    void SwapToClose();
    void SwapToOpen();
};
