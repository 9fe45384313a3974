#pragma once

#include <array>
#include <vector>

#include "Sound.h"

namespace synth {

// A Schroeder–Moorer reverb in the Freeverb layout: eight damped combs and
// four all-passes per side. Enough for rooms, tunnels and the far city.
class Reverb {
public:
    // `room` 0..1 sets the tail length, `damp` 0..1 how fast the highs die.
    Reverb(int rate, float room, float damp);
    // One input sample to a stereo wet pair.
    void Process(float in, float& left, float& right);
    // Wet stereo of a mono signal, with `tail` seconds added for the decay.
    void Apply(const Mono& in, float tail, Mono& left, Mono& right);

private:
    struct Comb {
        std::vector<float> buffer;
        size_t pos = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buffer;
        size_t pos = 0;
    };
    float CombStep(Comb& c, float in);
    static float AllpassStep(Allpass& a, float in);

    std::array<Comb, 8> combsL_, combsR_;
    std::array<Allpass, 4> allpassL_, allpassR_;
    int rate_;
    float feedback_;
    float damp_;
};

}  // namespace synth
