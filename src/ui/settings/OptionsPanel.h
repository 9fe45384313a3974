#pragma once

#include "platform/engine/Ref.h"
#include "ui/settings/SettingsHorizontalScrollElement.h"

class RadioButton;

// The options page: the sound slider, the intro, cloud and radio toggles and
// the progress reset. The controls carry their own behaviour; the page only
// ties the radio switch to the radio.
class OptionsPanel : public SettingsHorizontalScrollElement {
    CF_COMPONENT(OptionsPanel)
public:
    platform::Ref<RadioButton> radioSwitch;

    // The switch turned: the radio goes on or off as with its in-game button
    // (nothing changes without reception).
    static void RadioSwitched(bool on);

    void Start() override;
    void OnEnable() override;
    void Fields(platform::FieldVisitor& f) override;

private:
    void ShowRadioState();
};
