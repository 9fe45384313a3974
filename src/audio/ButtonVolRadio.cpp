/*
 * Ties a slider to the radio's volume in both directions: enabling the component loads the slider,
 * and moving it calls SetVol. Without a Radio, the stored preferences stand in for it.
 */
#include "audio/ButtonVolRadio.h"

#include "audio/ButtonForRadio.h"
#include "audio/Radio.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/Slider.h"
#include "progression/GamePrefManager.h"

CF_REGISTER_COMPONENT(ButtonVolRadio);

void ButtonVolRadio::Fields(platform::FieldVisitor& f) {
    f.Field("soundVol", soundVol);
}

void ButtonVolRadio::Awake() {
    if (soundVol)
        soundVol->onValueChanged.Add(this, &ButtonVolRadio::SetVol);
}

void ButtonVolRadio::OnEnable() {
    SetButton();
}

void ButtonVolRadio::SetButton() {
    if (!soundVol)
        return;
    const bool on = Radio::instance ? Radio::instance->RadioEnabled() : GamePrefManager::IsRadioOn();
    // Setting the value silently keeps a displayed 0 from coming back through SetVol, which would
    // store it and switch the radio on.
    soundVol->SetValueWithoutNotify(on ? GamePrefManager::GetRadioVol() : 0.0f);
}

void ButtonVolRadio::SetVol(float vol) {
    Radio* radio = Radio::instance.get();
    if (!radio) {
        GamePrefManager::SetRadioVol(vol);
        return;
    }
    if (!radio->RadioEnabled() && !radio->ConnectionLost()) {
        // Enabling comes first because StartRadio returns at once while the radio is off.
        radio->SetRadioEnabled(true);
        radio->StartRadio();
        ButtonForRadio::turnOnRadioOnOffAllButtons();
    }
    radio->SetRadioVolume(vol);
}
