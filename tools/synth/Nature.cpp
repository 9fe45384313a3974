/*
 * Synthesises outdoor sounds as mono buffers. The caw and the bark describe a voice by its curves
 * and hand it to a shared renderer, whereas wind, birdsong and thunder are computed sample by
 * sample and rain is layered from two ready blocks. Nothing is kept between calls except the
 * caller's Rng, so the order of calls affects the variations.
 */
#include "Nature.h"

#include <cmath>

#include "Blocks.h"
#include "Filter.h"
#include "Noise.h"
#include "Osc.h"

namespace synth {

Mono Wind(Rng& rng, int rate, float seconds, float centreHz, float gustiness) {
    size_t n = Samples(seconds, rate);
    Noise noise(rng.Fork());
    Svf band, body;
    OnePole slowA, slowB;
    slowA.Set(0.15f, rate);
    slowB.Set(0.4f, rate);
    Mono out(n);
    float gust = 0.0f, wander = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        // Gusts and filter tuning are updated every 32 samples to save work. The slow filters
        // advance only here, so changing this step also changes how fast the wind shifts.
        if (i % 32 == 0) {
            gust = slowA.Low(noise.rng().Bipolar() * 60.0f);
            wander = slowB.Low(noise.rng().Bipolar() * 40.0f);
            // The exponential makes the wander a ratio and keeps the frequency positive: a wander
            // of 1 with no gust multiplies the centre by about 1.65.
            float hz = centreHz * std::exp(0.5f * wander + 0.3f * gust);
            band.Set(hz, 2.5f, rate);
            body.Set(hz * 0.35f, 0.7f, rate);
        }
        float x = noise.Pink();
        // The floor keeps the wind from falling silent and the ceiling limits strong gusts. With
        // zero gustiness the level stays at 0.55.
        float level = std::clamp(0.55f + gustiness * gust, 0.08f, 1.6f);
        out[i] = (band.Band(x) * 1.2f + body.Low(x) * 0.2f) * level;
    }
    return out;
}

Mono CrowCaw(Rng& rng, int rate) {
    VoiceShape v;
    float base = rng.Range(520.0f, 640.0f);
    float len = rng.Range(0.28f, 0.42f);
    // Rises to the base within 50 ms, then sags: a base of 600 runs 540, 600, 468.
    v.pitch = Curve{{0.0f, base * 0.9f}, {0.05f, base}, {len, base * 0.78f}};
    v.amp = Curve{{0.0f, 0.0f}, {0.02f, 1.0f}, {len * 0.7f, 0.8f}, {len, 0.0f}};
    v.f1 = Curve{{0.0f, 900.0f}, {0.06f, 1250.0f}, {len, 1100.0f}};
    v.f2 = 1850.0f;
    v.f3 = 3100.0f;
    v.rough = 0.7f;
    v.breath = 0.6f;
    v.jitter = 0.03f;
    v.bandwidth = 2.0f;
    v.brightness = 2.0f;
    return Voice(rng, rate, len + 0.05f, v);
}

Mono BirdPhrase(Rng& rng, int rate) {
    Mono out;
    float t = 0.0f;
    int notes = 3 + rng.Below(6);
    float base = rng.Range(2600.0f, 4200.0f);
    bool trill = rng.Chance(0.4f);
    for (int k = 0; k < notes; ++k) {
        float len = trill ? 0.035f : rng.Range(0.05f, 0.14f);
        float f0 = base * rng.Range(0.8f, 1.25f);
        float f1 = f0 * rng.Range(0.6f, 1.6f);
        size_t m = Samples(len, rate);
        Mono chirp(m);
        Osc osc, vib;
        for (size_t i = 0; i < m; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(m);
            float hz = f0 + (f1 - f0) * u + 180.0f * vib.Sin(38.0f, rate);
            // The half sine begins and ends each chirp at zero, which avoids clicks.
            chirp[i] = osc.Sin(hz, rate) * std::sin(3.14159f * u);
        }
        MixInto(out, chirp, Samples(t, rate));
        t += len + (trill ? 0.012f : rng.Range(0.03f, 0.09f));
    }
    return out;
}

Mono DogBark(Rng& rng, int rate, float size) {
    VoiceShape v;
    // Size divides the pitch and the two lower formants and stretches the length, so 2 gives a
    // bark an octave lower and twice as long. It must be above zero.
    float base = rng.Range(330.0f, 430.0f) / size;
    float len = rng.Range(0.13f, 0.2f) * size;
    v.pitch = Curve{{0.0f, base * 0.8f}, {0.025f, base * 1.15f}, {len, base * 0.6f}};
    v.amp = Curve{{0.0f, 0.0f}, {0.012f, 1.0f}, {len * 0.5f, 0.7f}, {len, 0.0f}};
    v.f1 = Curve{{0.0f, 500.0f / size}, {0.03f, 850.0f / size}, {len, 600.0f / size}};
    v.f2 = 1500.0f / size;
    v.f3 = 2600.0f;
    v.rough = 0.45f;
    v.breath = 0.45f;
    v.jitter = 0.02f;
    v.bandwidth = 1.6f;
    v.brightness = 1.5f;
    return Voice(rng, rate, len + 0.04f, v);
}

Mono ThunderRoll(Rng& rng, int rate, float seconds, float crack) {
    size_t n = Samples(seconds, rate);
    Noise noise(rng.Fork());
    Svf lp;
    Mono out(n);
    // A roll is a run of overlapping claps from a long, crooked channel.
    std::vector<std::pair<float, float>> claps;
    // Claps start only in the first 70% of the roll, leaving the last ones time to die away, and
    // later ones are weaker: in a 10 s roll, one at 3.5 s is scaled by 0.37.
    for (float t = 0.0f; t < seconds * 0.7f; t += rng.Exponential(5.0f))
        claps.push_back({t, rng.Range(0.3f, 1.0f) * std::exp(-t / (seconds * 0.35f))});
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / rate;
        if (i % 16 == 0)
            lp.Set(120.0f + 1100.0f * std::exp(-t / 0.25f), 0.8f, rate);
        float env = 0.0f;
        for (auto& [at, a] : claps) env += a * Strike(t - at, 0.04f, 0.45f);
        out[i] = lp.Low(noise.Brown()) * env * 1.5f;
    }
    // Without a crack the noise is not generated either, so the Rng is left at a different point
    // than with one.
    if (crack > 0.0f) {
        Mono snap = FilteredNoise(rng, rate, 0.3f, NoiseColor::White, Pass::High,
                                  Curve{{0.0f, 1500.0f}, {0.3f, 400.0f}}, 0.7f,
                                  Curve{{0.0f, 1.0f}, {0.03f, 0.5f}, {0.3f, 0.0f}});
        MixInto(out, snap, 0, crack);
    }
    return out;
}

Mono Rain(Rng& rng, int rate, float seconds, float intensity) {
    Mono out =
        FilteredNoise(rng, rate, seconds, NoiseColor::Pink, Pass::High, 1800.0f, 0.6f, 0.35f * intensity);
    // Intensity scales the hiss and two of the grain settings together: 0.5 gives 0.175, 130 and
    // 0.25.
    Mono drops = Grains(rng, rate, seconds, 260.0f * intensity, 1800.0f, 7000.0f, 0.5f * intensity, 0.006f);
    MixInto(out, drops, 0);
    return out;
}

}  // namespace synth
