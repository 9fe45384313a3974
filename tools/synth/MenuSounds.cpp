// Menu sounds: wooden taps and a soft bell, never beeps.

#include <cmath>

#include "Blocks.h"
#include "Osc.h"
#include "Recipes.h"

namespace synth {

namespace {
constexpr int R = kSfxRate;
// A marimba bar's partials.
const std::vector<float> kMarimba = {1.0f, 3.93f, 9.2f};

// The click excites a set of tuned partials, and the length passed is 1.2 times t60, so a t60 of
// 0.35 asks for 0.42.
Mono Mallet(Rng& rng, float hz, float t60) {
    Mono click = Click(rng, R, 1.5f, 3000.0f);
    return Modal(R, t60 * 1.2f, Partials(hz, kMarimba, t60, 1.2f), click);
}

// A struck bell in FM: the inharmonic ratio makes it a bell, not a beep.
Mono Bell(float hz, float seconds) {
    size_t n = Samples(seconds, R);
    Mono out(n);
    Osc mod;
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / R;
        // The index falls from 2.5 to about 0.92 at 0.15 s, so the bright sidebands fade early and
        // leave something close to a plain sine.
        float index = 2.5f * std::exp(-t / 0.15f);
        // Phase counts cycles, hence the division by R. With hz at 784 the modulator runs at
        // 1097.6 Hz and first swings the pitch by up to 2744 Hz either way, so phase may briefly
        // run backwards.
        phase += (hz + index * hz * 1.4f * mod.Sin(hz * 1.4f, R)) / R;
        out[i] = Sine(phase) * Strike(t, 0.002f, seconds * 0.3f);
    }
    return out;
}

}  // namespace

Sound MenuButton1(Rng& rng) {
    Mono out = Mallet(rng, 1046.5f, 0.35f);
    // The second tap comes 70 ms later, a fifth higher and a little quieter.
    MixInto(out, Mallet(rng, 1568.0f, 0.3f), Samples(0.07f, R), 0.8f);
    return MonoSound(out);
}

Sound MenuButton2(Rng& rng) {
    Mono out = Mallet(rng, 523.3f, 0.25f);
    Mono swish =
        FilteredNoise(rng, R, 0.15f, NoiseColor::Pink, Pass::Band, Curve{{0.0f, 2500.0f}, {0.15f, 1200.0f}},
                      1.5f, Curve{{0.0f, 0.0f}, {0.03f, 0.2f}, {0.15f, 0.0f}});
    MixInto(out, swish, 0);
    return MonoSound(out);
}

Sound MenuButton3(Rng& rng) {
    Mono out = Mallet(rng, 1760.0f, 0.12f);
    return MonoSound(out);
}

Sound MenuButton4(Rng& rng) {
    Mono out = FilteredNoise(rng, R, 0.4f, NoiseColor::Pink, Pass::Band,
                             Curve{{0.0f, 600.0f}, {0.25f, 2400.0f}, {0.4f, 1500.0f}}, 1.2f,
                             Curve{{0.0f, 0.0f}, {0.2f, 0.35f}, {0.4f, 0.0f}});
    MixInto(out, Bell(784.0f, 0.9f), Samples(0.18f, R), 0.5f);
    return MonoSound(out);
}

}  // namespace synth
