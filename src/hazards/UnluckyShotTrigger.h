#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class TheBall;

// A spot where a ball is plainly unlucky to end up: the golfer gets angry when
// he walks to it, whatever his near-miss count says.
class UnluckyShotTrigger : public platform::Behaviour {
    CF_COMPONENT(UnluckyShotTrigger)
public:
    // Taken from the first ball that enters and kept.
    platform::Ref<TheBall> ball;

    bool WantsUpdate() const override { return false; }
    void OnTriggerEnter2D(platform::Collider2D& other) override;
};
