/*
 * Keeps the radio switch and the radio in step in both directions. A turn of the switch goes
 * through RadioSwitched to the radio, and ShowRadioState sets the switch from the radio at Start
 * and on every enable. Where there is no radio, the stored preference takes its place both for
 * writing and for reading.
 */
#include "ui/settings/OptionsPanel.h"

#include "audio/ButtonForRadio.h"
#include "audio/Radio.h"
#include "audio/RadioButton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "progression/GamePrefManager.h"

CF_REGISTER_COMPONENT(OptionsPanel);

void OptionsPanel::Fields(platform::FieldVisitor& f) {
    SettingsHorizontalScrollElement::Fields(f);
    f.Field("radioSwitch", radioSwitch);
}

void OptionsPanel::RadioSwitched(bool on) {
    Radio* radio = Radio::instance.get();
    if (!radio) {
        GamePrefManager::SetRadioOn(on);
        return;
    }
    if (radio->ConnectionLost() || radio->RadioEnabled() == on)
        return;
    // The radio counts as enabled during both calls: the flag is set before the start and cleared
    // only after the stop.
    if (on) {
        radio->SetRadioEnabled(true);
        radio->StartRadio();
    } else {
        radio->StopRadio();
        radio->SetRadioEnabled(false);
    }
    ButtonForRadio::turnOnRadioOnOffAllButtons();
}

void OptionsPanel::ShowRadioState() {
    if (!radioSwitch)
        return;
    // Reads the same source RadioSwitched writes to, so the switch shows the last accepted choice.
    const bool on = Radio::instance ? Radio::instance->RadioEnabled() : GamePrefManager::IsRadioOn();
    radioSwitch->SetInicalState(on ? RadioButton::State::ON : RadioButton::State::OFF);
}

void OptionsPanel::Start() {
    if (!radioSwitch)
        return;
    radioSwitch->stateChangeCallback = [this](RadioButton::State state) {
        RadioSwitched(state == RadioButton::State::ON);
        // Without reception the radio stays as it was: the switch slides back
        // (its second turn finds the radio agreeing and stops there).
        const bool on = Radio::instance ? Radio::instance->RadioEnabled() : GamePrefManager::IsRadioOn();
        // With the radio off and no reception, a turn to ON reads back false and switches again;
        // the turn to OFF then matches.
        if (on != (state == RadioButton::State::ON))
            radioSwitch->SwitchState();
    };
    ShowRadioState();
}

void OptionsPanel::OnEnable() {
    ShowRadioState();
}
