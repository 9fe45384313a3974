#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class TheBall;

// A booster at the foot of a ramp: a ball running into it to the right, faster
// than a crawl, leaves it 2.3 times as fast.
class RampaScript : public platform::Behaviour {
    CF_COMPONENT(RampaScript)
public:
    static constexpr float MIN_SPEED = 1.0f;  // units/s to the right, strictly above
    static constexpr float BOOST = 2.3f;

    platform::Ref<TheBall> ball;

    void Start() override;
    bool WantsUpdate() const override { return false; }
    void OnTriggerEnter2D(platform::Collider2D& other) override;
};
