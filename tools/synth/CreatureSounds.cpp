// Creatures of the course and the boy in the background.

#include <cmath>

#include "Blocks.h"
#include "Filter.h"
#include "Noise.h"
#include "Osc.h"
#include "Recipes.h"

namespace synth {

namespace {
// Builds the sounds by layering short mono parts rendered at R: grains, noise, thumps, bubbles and
// a formant voice go into one buffer at offsets in seconds, and MonoSound turns the result into a
// Sound. Chomp, Gulp and Slurp are the shared mouth noises; the recipes set their timing and size
// and add layers of their own. One Rng runs through a whole recipe by reference, so adding or
// reordering a call that draws from it changes the parts rendered after it.
constexpr int R = kSfxRate;

// A bite: teeth crunching, lips smacking, a jaw thud.
Mono Chomp(Rng& rng) {
    // Density falls in a straight line to zero at 0.1 s, so a bite gets about 2500 * 0.1 / 2 = 125
    // grains and the last 0.04 s holds only their ringing.
    Mono out = Grains(rng, R, 0.14f, Curve{{0.0f, 2500.0f}, {0.1f, 0.0f}}, 800.0f, 4500.0f,
                      Curve{{0.0f, 1.6f}, {0.12f, 0.0f}}, 0.003f);
    Mono smack = FilteredNoise(rng, R, 0.1f, NoiseColor::Pink, Pass::Band, 700.0f, 1.5f,
                               Curve{{0.0f, 0.0f}, {0.005f, 0.8f}, {0.08f, 0.0f}});
    MixInto(out, smack, 0);
    Mono jaw = Thump(R, 90.0f, 60.0f, 0.02f, 0.05f, 0.15f);
    MixInto(out, jaw, 0, 0.25f);
    return out;
}

// Something swallowed: a falling, muffled "glk".
Mono Gulp(Rng& rng, float size) {
    // The size divides frequencies but not times, and must not be zero: 1.4 glides from about 186
    // to 64 Hz, 0.9 from about 289 to 100 Hz.
    Mono out = Thump(R, 260.0f / size, 90.0f / size, 0.05f, 0.12f, 0.35f);
    Mono wet = FilteredNoise(rng, R, 0.15f, NoiseColor::Pink, Pass::Band, 500.0f / size, 2.0f,
                             Curve{{0.0f, 0.6f}, {0.12f, 0.0f}});
    MixInto(out, wet, 0);
    return out;
}

// A wet slurp: narrow band-passed noise sweeping up, wobbling like liquid.
Mono Slurp(Rng& rng, float seconds, float fromHz, float toHz, float q) {
    size_t n = Samples(seconds, R);
    Noise noise(rng.Fork());
    Svf band;
    OnePole wobble;
    wobble.Set(25.0f, R);
    Mono out(n);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / R;
        float u = t / seconds;
        // Smoothing at 25 Hz leaves little of the random input, so the factor 6 brings it back up.
        // This must run on every sample: moved under the filter update below, it would wander
        // eight times slower.
        float w = wobble.Low(noise.rng().Bipolar()) * 6.0f;
        // The sweep is geometric, so both ends must be above zero: 400 to 2200 Hz passes about 938
        // Hz halfway, before the wobble. Updating every eighth sample saves pow and tan calls.
        if (i % 8 == 0)
            band.Set(fromHz * std::pow(toHz / fromHz, u) * (1.0f + 0.2f * w), q, R);
        out[i] = band.Band(noise.White()) * Swell(t, seconds * 0.2f, seconds * 0.5f, seconds * 0.3f) *
                 (0.6f + 0.4f * std::fabs(w));
    }
    return out;
}

}  // namespace

Sound CowEatsBall(Rng& rng) {
    Mono out;
    for (float at : {0.1f, 0.45f, 0.8f}) MixInto(out, Chomp(rng), Samples(at, R));
    MixInto(out, Gulp(rng, 1.0f), Samples(1.15f, R), 0.9f);
    VoiceShape content;
    content.pitch = Curve{{0.0f, 115.0f}, {0.4f, 100.0f}};
    content.amp = Curve{{0.0f, 0.0f}, {0.1f, 0.25f}, {0.3f, 0.25f}, {0.45f, 0.0f}};
    content.f1 = 300.0f;
    content.f2 = 900.0f;
    content.f3 = 2300.0f;
    content.brightness = 0.6f;
    MixInto(out, Voice(rng, R, 0.5f, content), Samples(1.35f, R));
    return MonoSound(out);
}

Sound CowMooEarFlick(Rng& rng) {
    VoiceShape moo;
    moo.pitch = Curve{{0.0f, 105.0f}, {0.3f, 135.0f}, {1.2f, 128.0f}, {1.7f, 95.0f}};
    moo.amp = Curve{{0.0f, 0.0f}, {0.15f, 0.5f}, {0.5f, 1.0f}, {1.4f, 0.9f}, {1.8f, 0.0f}};
    moo.f1 = Curve{{0.0f, 280.0f}, {0.35f, 350.0f}, {1.0f, 520.0f}, {1.6f, 380.0f}};
    moo.f2 = Curve{{0.0f, 900.0f}, {0.4f, 800.0f}, {1.0f, 960.0f}};
    moo.f3 = 2300.0f;
    moo.rough = 0.2f;
    moo.breath = 0.1f;
    moo.brightness = 0.8f;
    Mono out = Voice(rng, R, 1.85f, moo);
    Mono flick = FilteredNoise(rng, R, 0.12f, NoiseColor::Pink, Pass::Band, 1200.0f, 1.2f,
                               Curve{{0.0f, 0.0f}, {0.03f, 0.3f}, {0.12f, 0.0f}});
    // The moo has reached zero at 1.8 s, so the flick follows it instead of overlapping.
    MixInto(out, flick, Samples(1.85f, R));
    return MonoSound(out);
}

Sound OctopusEatsBall(Rng& rng) {
    Mono out = Slurp(rng, 0.9f, 400.0f, 2200.0f, 6.0f);
    for (int i = 0; i < 5; ++i) {
        Mono squelch = Bubble(R, rng.Range(180.0f, 350.0f), rng.Range(3.0f, 6.0f), 0.03f);
        MixInto(out, squelch, Samples(rng.Range(0.1f, 0.8f), R), 0.4f);
    }
    MixInto(out, Gulp(rng, 0.9f), Samples(0.9f, R), 0.5f);
    return MonoSound(out);
}

Sound Monster2Slurp(Rng& rng) {
    Mono out = Slurp(rng, 1.1f, 200.0f, 1200.0f, 5.0f);
    VoiceShape growl;
    growl.pitch = Curve{{0.0f, 75.0f}, {1.2f, 60.0f}};
    growl.amp = Curve{{0.0f, 0.0f}, {0.2f, 0.5f}, {1.0f, 0.4f}, {1.3f, 0.0f}};
    growl.f1 = 420.0f;
    growl.f2 = 900.0f;
    growl.f3 = 2200.0f;
    growl.rough = 0.8f;
    growl.breath = 0.4f;
    MixInto(out, Voice(rng, R, 1.3f, growl), 0, 0.6f);
    MixInto(out, Gulp(rng, 1.4f), Samples(1.1f, R));
    return MonoSound(out);
}

Sound BoyRunning(Rng& rng) {
    Mono out;
    for (int k = 0; k < 13; ++k) {
        // The jitter is added to the step's own slot, not to the previous step, so the pace never
        // drifts.
        float at = 0.155f * static_cast<float>(k) + rng.Range(0.0f, 0.015f);
        Mono step = Thump(R, 200.0f, 110.0f, 0.01f, 0.03f, 0.12f);
        Mono scuff =
            Grains(rng, R, 0.08f, Curve{{0.0f, 1200.0f}, {0.06f, 0.0f}}, 1500.0f, 6000.0f, 0.4f, 0.002f);
        MixInto(step, scuff, 0);
        MixInto(out, step, Samples(at, R), 0.9f * std::exp(-at / 1.1f));
    }
    // Running away: the steps lose their highs with distance.
    Svf lp;
    // One filter runs over the finished mix, so its cutoff follows the clip's time: 7600 Hz at the
    // start, about 3175 Hz at 0.9 s, never below 600 Hz. Set leaves the filter's state alone, so
    // the sweep doesn't click.
    for (size_t i = 0; i < out.size(); ++i) {
        if (i % 64 == 0)
            lp.Set(7000.0f * std::exp(-static_cast<float>(i) / R / 0.9f) + 600.0f, 0.7f, R);
        out[i] = lp.Low(out[i]);
    }
    return MonoSound(out);
}

}  // namespace synth
