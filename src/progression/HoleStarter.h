#pragma once

#include "platform/engine/Behaviour.h"

// Starts the hole as soon as it is loaded — the camera comes down from the sky
// and pans from the cup to the ball — and then lets the player aim, when the
// hole was opened directly (a scene named on the command line, a testbed).
// Under a story splash it steps aside: the splash starts the hole.
class HoleStarter : public platform::Behaviour {
    CF_COMPONENT(HoleStarter)
public:
    void Update() override;
    bool started() const { return started_; }

private:
    bool started_ = false;
};
