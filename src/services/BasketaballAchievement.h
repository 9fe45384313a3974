#pragma once

#include "platform/engine/Behaviour.h"

// A basket's trigger: the ball dropping out of it downwards awards the hoop.
class BasketaballAchievement : public platform::Behaviour {
    CF_COMPONENT(BasketaballAchievement)
public:
    void OnTriggerExit2D(platform::Collider2D& other) override;
    bool WantsUpdate() const override { return false; }
};
