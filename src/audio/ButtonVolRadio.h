#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class Slider;
}

// The radio volume slider of the settings.
class ButtonVolRadio : public platform::Behaviour {
    CF_COMPONENT(ButtonVolRadio)
public:
    platform::Ref<platform::Slider> soundVol;

    // The slider shows the stored volume when the radio is on, else 0.
    void SetButton();
    // Moving the slider with the radio off (and reception) switches it on.
    void SetVol(float vol);

    void Awake() override;
    void OnEnable() override;
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
};
