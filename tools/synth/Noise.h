#pragma once

#include "Rng.h"

namespace synth {

// White, pink (Kellet's filter) and brown (leaky integrated) noise, all
// scaled to the same RMS (about 0.58) so that recipes can swap colours.
class Noise {
public:
    explicit Noise(Rng rng) : rng_(rng) {}
    float White() { return rng_.Bipolar(); }
    float Pink() {
        float w = rng_.Bipolar();
        b0_ = 0.99765f * b0_ + w * 0.0990460f;
        b1_ = 0.96300f * b1_ + w * 0.2965164f;
        b2_ = 0.57000f * b2_ + w * 1.0526913f;
        return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.335f;
    }
    float Brown() {
        brown_ = 0.995f * brown_ + rng_.Bipolar() * 0.1f;
        return brown_;
    }
    Rng& rng() { return rng_; }

private:
    Rng rng_;
    float b0_ = 0, b1_ = 0, b2_ = 0, brown_ = 0;
};

}  // namespace synth
