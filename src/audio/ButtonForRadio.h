/*
 * Declares a button that mirrors the shared Radio through an on icon and an off icon. It keeps no
 * copy of the radio's state, so code that switches the radio elsewhere has to call
 * turnOnRadioOnOffAllButtons afterwards.
 */
#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "ui/TweenFadeButtons.h"

namespace platform {
class GameObject;
class UIImage;
}  // namespace platform

// The in-game radio on/off button; greyed out where there is no reception.
class ButtonForRadio : public TweenFadeButtons {
    CF_COMPONENT(ButtonForRadio)
public:
    platform::Ref<platform::GameObject> activeRadio;
    platform::Ref<platform::GameObject> inactiveRadio;
    platform::Ref<platform::UIImage> image;

    // Holds plain pointers without ownership: Awake adds the button and OnDestroy removes it.
    static std::vector<ButtonForRadio*> allButtons;

    void TurnRadioOnOff();
    void SetConnectionState();
    void SetButton();
    void RadioButtonClick();
    void AnimateShow(Callback callback) override;
    void AnimateHide(Callback callback) override;
    void AnimateToActive(Callback callback) override;
    void AnimateToInactive(Callback callback) override;
    static void turnOnRadioOnOffAllButtons();

    void Awake() override;
    void OnDestroy() override;
    void Fields(platform::FieldVisitor& f) override;
};
