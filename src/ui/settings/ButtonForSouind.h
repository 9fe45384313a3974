#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class ScaleButtonSound;

// The options page's sound volume: the slider starts at the stored volume and
// every move applies and stores it.
class ButtonForSouind : public platform::Behaviour {
    CF_COMPONENT(ButtonForSouind)
public:
    platform::Ref<ScaleButtonSound> soundVol;

    void Awake() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;
};
