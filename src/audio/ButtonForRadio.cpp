/*
 * Shows whether the radio is on and lets the player switch it. The on/off state lives in Radio; a
 * button only reads it in SetButton and swaps its two icon objects. Buttons register themselves in
 * allButtons, so one switch can refresh them all.
 */
#include "audio/ButtonForRadio.h"

#include <algorithm>

#include "audio/Radio.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiActions.h"
#include "ui/ColorConsts.h"

CF_REGISTER_COMPONENT(ButtonForRadio);
CF_UI_ACTION(ButtonForRadio, RadioButtonClick);

std::vector<ButtonForRadio*> ButtonForRadio::allButtons;

void ButtonForRadio::Fields(platform::FieldVisitor& f) {
    TweenFadeButtons::Fields(f);
    f.Field("activeRadio", activeRadio);
    f.Field("inactiveRadio", inactiveRadio);
    f.Field("image", image);
}

void ButtonForRadio::Awake() {
    allButtons.push_back(this);
    SetButton();
    // An image assigned in the fields wins; otherwise the button tints the image on its own
    // object.
    if (!image)
        image = gameObject()->GetComponent<platform::UIImage>();
}

void ButtonForRadio::OnDestroy() {
    std::erase(allButtons, this);
}

void ButtonForRadio::SetButton() {
    const bool on = Radio::instance && Radio::instance->RadioEnabled();
    if (activeRadio)
        activeRadio->SetActive(on);
    if (inactiveRadio)
        inactiveRadio->SetActive(!on);
}

void ButtonForRadio::TurnRadioOnOff() {
    Radio* radio = Radio::instance.get();
    if (!radio || radio->ConnectionLost())
        return;
    if (radio->RadioEnabled()) {
        // StopRadio does nothing once the radio is disabled, so it must run before the flag is
        // cleared. Turning on needs the reverse order, because StartRadio also checks the flag.
        radio->StopRadio();
        radio->SetRadioEnabled(false);
    } else {
        radio->SetRadioEnabled(true);
        radio->StartRadio();
    }
    turnOnRadioOnOffAllButtons();
}

void ButtonForRadio::turnOnRadioOnOffAllButtons() {
    // Walks a copy, so a button that registers during the loop cannot invalidate the iteration.
    for (ButtonForRadio* button : std::vector<ButtonForRadio*>(allButtons)) button->SetButton();
}

void ButtonForRadio::SetConnectionState() {
    const bool lost = Radio::instance && Radio::instance->ConnectionLost();
    const platform::Color tint = lost ? ColorConsts::lightGray : platform::Color::white();
    if (image)
        image->color = tint;
    if (inactiveRadio)
        if (auto* off = inactiveRadio->GetComponent<platform::UIImage>())
            off->color = tint;
    // With reception only the tint is reset here; the icons are left to SetButton.
    if (!lost)
        return;
    if (inactiveRadio)
        inactiveRadio->SetActive(true);
    if (activeRadio)
        activeRadio->SetActive(false);
}

void ButtonForRadio::RadioButtonClick() {
    SetButton();
}

void ButtonForRadio::AnimateShow(Callback callback) {
    TweenFadeButtons::AnimateShow(std::move(callback));
    SetButton();
}

void ButtonForRadio::AnimateHide(Callback callback) {
    TweenFadeButtons::AnimateHide(std::move(callback));
}

// Both state animations are disabled for this button, and the callback passed in is not called.
void ButtonForRadio::AnimateToActive(Callback) {}

void ButtonForRadio::AnimateToInactive(Callback) {}
