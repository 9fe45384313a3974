// Water, sand, toxic sludge, lightning and the toilet.

#include <cmath>

#include "Blocks.h"
#include "Filter.h"
#include "Nature.h"
#include "Noise.h"
#include "Osc.h"
#include "Recipes.h"

namespace synth {

namespace {
constexpr int R = kSfxRate;

// Bubbles released under the surface: `count` of them between `from` and `to`
// seconds, pitched between lowHz and highHz.
void AddBubbles(Rng& rng, Mono& out, int count, float from, float to, float lowHz, float highHz,
                float level) {
    for (int i = 0; i < count; ++i) {
        float u = rng.Uniform();
        // Squaring crowds the bubbles towards the start: u = 0.5 lands a quarter of the way in, at
        // 0.165 s for a range of 0.02 to 0.6 s.
        float at = from + (to - from) * u * u;
        // Drawn evenly on a logarithmic scale, so each octave is equally likely; the middle of 500
        // to 2400 Hz is about 1095 Hz, not 1450. Both limits must be above zero.
        float hz = std::exp(rng.Range(std::log(lowHz), std::log(highHz)));
        // The last argument shrinks as the pitch rises: 0.01 to 0.04 at 600 Hz, half of that at
        // 1200 Hz.
        Mono b = Bubble(R, hz, rng.Range(2.0f, 7.0f), rng.Range(0.01f, 0.04f) * 600.0f / hz);
        MixInto(out, b, Samples(at, R), level * rng.Range(0.3f, 1.0f));
    }
}

// Something heavy breaking a water surface: the slap, the hollow "whoomp",
// the bubbles and the drops that fall back.
Mono Splash(Rng& rng, float size) {
    // `size` stretches the slap, the bubbles and the drops, while the whoomp keeps its half
    // second. At 1.3 the slap lasts 0.715 s and 36 bubbles rise.
    float len = 0.55f * size;
    Mono out = FilteredNoise(rng, R, len + 0.2f, NoiseColor::White, Pass::Low,
                             Curve{{0.0f, 9000.0f}, {0.08f, 3500.0f}, {len, 900.0f}}, 0.8f,
                             Curve{{0.0f, 0.0f}, {0.004f, 1.0f}, {0.08f, 0.55f}, {len, 0.0f}});
    Mono whoomp =
        FilteredNoise(rng, R, 0.5f, NoiseColor::Pink, Pass::Band, Curve{{0.0f, 350.0f}, {0.3f, 700.0f}}, 0.9f,
                      Curve{{0.0f, 0.0f}, {0.01f, 0.9f}, {0.25f, 0.25f}, {0.5f, 0.0f}});
    MixInto(out, whoomp, 0);
    AddBubbles(rng, out, static_cast<int>(28 * size), 0.02f, 0.6f * size, 500.0f, 2400.0f, 0.25f);
    // The curve peaks at 0.25 s, so the drops follow the slap. Its last point scales with `size`,
    // which must stay above about 0.28 to keep the points in order.
    Mono drops = Grains(rng, R, 1.1f * size, Curve{{0.0f, 0.0f}, {0.25f, 60.0f}, {0.9f * size, 0.0f}},
                        1500.0f, 5000.0f, 0.35f, 0.02f);
    MixInto(out, drops, 0);
    return out;
}

}  // namespace

Sound WaterSplashSingle(Rng& rng) {
    return MonoSound(Splash(rng, 1.0f));
}

Sound WaterSplashDouble(Rng& rng) {
    // Both splashes draw from the same generator one after the other, so the second differs in its
    // bubbles and drops as well as in size.
    Mono out = Splash(rng, 1.2f);
    Mono second = Splash(rng, 0.8f);
    MixInto(out, second, Samples(0.32f, R), 0.75f);
    return MonoSound(out);
}

Sound HazardWater(Rng& rng) {
    // The glugs added below lie between 250 and 520 Hz, mostly under the splash's own bubbles,
    // which start at 500 Hz.
    Mono out = Splash(rng, 1.3f);
    // The ball sinking: a few low glugs after the splash.
    AddBubbles(rng, out, 8, 0.5f, 1.3f, 250.0f, 520.0f, 0.35f);
    return MonoSound(out);
}

Sound SandSplash(Rng& rng) {
    Mono out = Thump(R, 120.0f, 60.0f, 0.03f, 0.1f, 0.4f);
    // Scaled before anything else is mixed in, so only the thump gets quieter.
    Scale(out, 0.7f);
    Mono spray =
        FilteredNoise(rng, R, 0.6f, NoiseColor::White, Pass::Band, Curve{{0.0f, 2200.0f}, {0.3f, 3500.0f}},
                      0.9f, Curve{{0.0f, 0.0f}, {0.01f, 1.0f}, {0.1f, 0.45f}, {0.55f, 0.0f}});
    MixInto(out, spray, 0, 0.8f);
    // The grains thin out to nothing at 0.75 s and weaken at the same pace, inside a 0.9 s buffer.
    Mono patter = Grains(rng, R, 0.9f, Curve{{0.0f, 2500.0f}, {0.2f, 900.0f}, {0.75f, 0.0f}}, 2000.0f,
                         7000.0f, Curve{{0.0f, 0.6f}, {0.75f, 0.0f}}, 0.002f);
    MixInto(out, patter, 0, 0.8f);
    return MonoSound(out);
}

Sound HazardSand(Rng& rng) {
    // Grains and hiss both swell from silence with no thump beneath them, which gives a soft slide
    // where SandSplash has an impact.
    Mono out = Grains(rng, R, 1.0f, 1500.0f, 1500.0f, 6000.0f,
                      Curve{{0.0f, 0.0f}, {0.2f, 0.6f}, {0.6f, 0.5f}, {1.0f, 0.0f}}, 0.002f);
    Mono hiss = FilteredNoise(rng, R, 1.0f, NoiseColor::White, Pass::Band, 2600.0f, 0.5f,
                              Curve{{0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 0.0f}});
    MixInto(out, hiss, 0);
    return MonoSound(out);
}

Sound ToxicSplash(Rng& rng) {
    Mono out =
        FilteredNoise(rng, R, 0.6f, NoiseColor::Pink, Pass::Low, Curve{{0.0f, 3000.0f}, {0.4f, 450.0f}}, 1.2f,
                      Curve{{0.0f, 0.0f}, {0.006f, 1.0f}, {0.15f, 0.4f}, {0.6f, 0.0f}});
    // Thick sludge: big, slow bubbles that keep coming up.
    for (int i = 0; i < 22; ++i) {
        // The power of 1.5 favours early bubbles more gently than AddBubbles does: a draw of 0.5
        // gives about 0.51 s, where an even spread would give 0.7 s.
        float at = 0.05f + 1.3f * std::pow(rng.Uniform(), 1.5f);
        float hz = rng.Range(140.0f, 420.0f);
        Mono b = Bubble(R, hz, rng.Range(1.0f, 2.5f), rng.Range(0.05f, 0.1f));
        MixInto(out, b, Samples(at, R), rng.Range(0.25f, 0.6f));
    }
    Mono fizz = Grains(rng, R, 1.5f, Curve{{0.0f, 900.0f}, {1.5f, 100.0f}}, 4000.0f, 9000.0f,
                       Curve{{0.0f, 0.25f}, {1.5f, 0.0f}}, 0.0015f);
    MixInto(out, fizz, 0);
    return MonoSound(out);
}

Sound HazardElectricty(Rng& rng) {
    // The strike: a snarl of sparks with a mains-like buzz, then the crack
    // and the thunder rolling away.
    size_t n = Samples(0.4f, R);
    Mono zap(n);
    Osc buzz;
    // The sparks run on a forked generator, so the number of draws in the loop does not change the
    // thunder rendered afterwards.
    Noise noise(rng.Fork());
    Svf band;
    band.Set(2200.0f, 0.8f, R);
    float burst = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / R;
        // Every 200 samples, about 4.5 ms, the spark level is drawn again: strong in 60% of cases,
        // otherwise a faint 0.1. Holding it in between makes the noise sputter instead of hiss.
        if (i % 200 == 0)
            burst = noise.rng().Chance(0.6f) ? noise.rng().Range(0.4f, 1.0f) : 0.1f;
        // White noise shifts the buzz's frequency at each sample, which roughens the tone around
        // 120 Hz.
        float x = buzz.Square(120.0f + 30.0f * noise.White(), R) * 0.3f + noise.White() * burst;
        zap[i] = band.Band(x) * Strike(t, 0.002f, 0.18f);
    }
    // The long thunder is the base and the 0.4 s zap is laid over its start.
    Mono out = ThunderRoll(rng, R, 3.2f, 1.0f);
    MixInto(out, zap, 0, 0.8f);
    return MonoSound(out);
}

Sound BallLandsInToiled(Rng& rng) {
    // The click is not mixed in itself; it is handed to Modal to excite the three ringing modes.
    Mono click = Click(rng, R, 1.0f, 8000.0f);
    Mono out = Modal(R, 0.4f, {{2250, 0.25f, 1.0f}, {4870, 0.15f, 0.5f}, {7400, 0.08f, 0.3f}}, click);
    // Quietens the ring alone, as the plop, slap and bubbles are not yet in the buffer.
    Scale(out, 0.35f);
    Mono plop = Bubble(R, 330.0f, 12.0f, 0.035f);
    MixInto(out, plop, Samples(0.04f, R), 1.0f);
    Mono slap = FilteredNoise(rng, R, 0.2f, NoiseColor::White, Pass::Band, 1800.0f, 1.0f,
                              Curve{{0.0f, 0.0f}, {0.005f, 0.6f}, {0.15f, 0.0f}});
    MixInto(out, slap, Samples(0.04f, R));
    AddBubbles(rng, out, 16, 0.2f, 1.3f, 280.0f, 700.0f, 0.3f);
    return MonoSound(out);
}

}  // namespace synth
