#pragma once

#include "platform/engine/Behaviour.h"

// A background that covers the screen at the reference width, centred on its
// anchor.
class BackgroundUI : public platform::Behaviour {
    CF_COMPONENT(BackgroundUI)
public:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};
