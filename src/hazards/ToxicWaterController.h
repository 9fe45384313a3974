#pragma once

#include "hazards/WaterController.h"

// The splash of a toxic pool: the water splash with its own sound.
class ToxicWaterController : public WaterController {
    CF_COMPONENT(ToxicWaterController)

protected:
    SoundType SplashSound() const override { return SoundType::ToxicSplash; }
};
