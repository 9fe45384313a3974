#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"

namespace platform {
class Graphic;
}

// One twinkling star: whenever it is switched on it starts dark and then
// fades in and out for as long as it lives, each fade of a random length
// between `minTime` and `maxTime` seconds.
class StarFade : public platform::Behaviour {
    CF_COMPONENT(StarFade)
public:
    platform::Ref<platform::Graphic> img;
    float minTime = 1.0f;
    float maxTime = 3.0f;

    // Anchored position (interface units) and uniform scale.
    void SetPositionAndScale(platform::Vector2 position, float scale);

    void OnEnable() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

private:
    platform::Routine Twinkle();
};
