#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"

// Sizes its element to cover the screen at the interface's reference width.
class ResizePanel : public platform::Behaviour {
    CF_COMPONENT(ResizePanel)
public:
    // 1920 × (screen height / screen width × 1920) interface units.
    static platform::Vector2 ScreenCover();

    void Start() override;
    bool WantsUpdate() const override { return false; }
};
