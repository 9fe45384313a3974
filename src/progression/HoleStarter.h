#pragma once

#include "platform/engine/Behaviour.h"

// Starts the hole as soon as it is loaded — the camera comes down from the sky
// and pans from the cup to the ball — and then lets the player aim. This is
// the story splash's job once the game has one; until then every hole scene
// carries a starter.
class HoleStarter : public platform::Behaviour {
    CF_COMPONENT(HoleStarter)
public:
    void Update() override;
    bool started() const { return started_; }

private:
    bool started_ = false;
};
