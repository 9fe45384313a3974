#pragma once

#include "hazards/DelayedHazard.h"
#include "platform/engine/Ref.h"

// A pool of water: a ball that comes to rest touching it is played again from where
// it was struck. The look and the sound come from the splash pieces beside it.
class WaterHazard : public DelayedHazard {
    CF_COMPONENT(WaterHazard)
public:
    platform::Ref<platform::Collider2D> hazardCollider;

    void Start() override;
    bool WantsUpdate() const override { return false; }

    // Touching after the last physics step (a trigger counts; the position is not used).
    bool IsHazardTriggered(platform::Collider2D* ballCollider, platform::Vector2 ballPosition) override;
    // Nothing to play out: done at once.
    void ExecuteHazard(RurevController* player, TheBall* ball) override;
};
