// The camera's ambience and the six beds of the "Atmos 1-6" event. Beds are
// seamless stereo loops: continuous layers are cross-faded over their seam,
// discrete events (barks, caws, thunder) are laid around the loop and wrap.

#include <cmath>

#include "Blocks.h"
#include "Filter.h"
#include "Nature.h"
#include "Noise.h"
#include "Osc.h"
#include "Recipes.h"

namespace synth {

namespace {
// One sample rate serves all the layers and events here, so their buffers can be summed sample by
// sample without resampling.
constexpr int R = kLongRate;
constexpr float kBed = 30.0f;
// Extra time rendered for a layer and then folded away: for a 30 s bed each take is asked to run
// 33 s.
constexpr float kSeam = 3.0f;

// A stereo loop under construction.
struct Bed {
    // Both sides start at the same length and must keep it, because events wrap around at these
    // sizes.
    Mono left, right;
    float seconds;
    explicit Bed(float s) : left(Samples(s, R), 0.0f), right(Samples(s, R), 0.0f), seconds(s) {}

    // A continuous layer, rendered a little longer and folded into a loop;
    // each side gets its own take, for width.
    template <class F>
    void Layer(Rng& rng, float gain, F render) {
        // The renderer sees only these two forks, not rng itself, so changing how many random
        // numbers a layer draws does not move the events placed after it.
        Rng a = rng.Fork(), b = rng.Fork();
        size_t seam = Samples(kSeam, R);
        Mono l = render(a, seconds + kSeam);
        Mono r = render(b, seconds + kSeam);
        // Rounding 33 s to samples can differ by one from 30 s and 3 s rounded apart, so each take
        // is padded or cut to exactly bed plus seam before folding.
        l.resize(left.size() + seam, 0.0f);
        r.resize(left.size() + seam, 0.0f);
        MixWrapped(left, MakeLoop(l, seam), 0, gain);
        MixWrapped(right, MakeLoop(r, seam), 0, gain);
    }

    // A sound somewhere in the scene: farther means darker and wetter.
    void Event(const Mono& dry, float at, float gain, float pan, float distance) {
        Mono d = dry;
        // The cutoff falls with distance: 9000 Hz at 0, 3000 Hz at 0.5, 1800 Hz at 1. Distance
        // does not change gain, so callers that want far sounds quieter must lower it themselves.
        LowPass(d, 9000.0f / (1.0f + 4.0f * distance), R);
        // The wet share grows from 0.15 at distance 0 to 0.75 at 1. Space pans only the dry part,
        // so far events are also harder to place.
        Sound s = Space(d, R, 0.75f, 0.5f, 0.15f + 0.6f * distance, 1.5f, pan);
        size_t pos = Samples(at, R);
        MixWrapped(left, s.left, pos, gain);
        MixWrapped(right, s.right, pos, gain);
    }

    // Moves the buffers out of the bed, so this must be the last call on it.
    Sound Done() { return StereoSound(std::move(left), std::move(right), R); }
};

// A low city drone: traffic that is no more, a hum that remains.
Mono CityHum(Rng& rng, float seconds) {
    Mono out = FilteredNoise(rng, R, seconds, NoiseColor::Brown, Pass::Low, 140.0f, 0.7f, 0.8f);
    HighPass(out, 35.0f, R);
    size_t n = out.size();
    Osc a, b;
    // The 0.4 Hz difference makes the pair swell and fade once every 2.5 s. The tones go in after
    // the high-pass, which therefore thins only the noise.
    for (size_t i = 0; i < n; ++i) out[i] += (a.Sin(55.0f, R) + b.Sin(55.4f, R)) * 0.04f;
    return out;
}

// A far-off girder creaking: a slow, bending metallic groan.
Mono Creak(Rng& rng) {
    float len = rng.Range(0.8f, 1.6f);
    size_t n = Samples(len, R);
    Mono out(n);
    Osc o1, o2;
    Noise noise(rng.Fork());
    float base = rng.Range(180.0f, 320.0f);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / R;
        // The bend has a period of about 2.7 s: pitch peaks 15% up near 0.68 s, and only creaks
        // longer than about 1.37 s sag below base.
        float hz = base * (1.0f + 0.15f * std::sin(t * 2.3f));
        float grit = 0.7f + 0.3f * noise.White();
        // The second saw sits just off the octave: with hz at 200 it runs at 402 against the first
        // one's harmonic at 400, a 2 Hz beat. Swell's three times add up to len, so len must stay
        // above 0.5.
        out[i] =
            (o1.Saw(hz, R) * 0.5f + o2.Saw(hz * 2.01f, R) * 0.25f) * grit * Swell(t, 0.2f, len - 0.5f, 0.3f);
    }
    BandPass(out, base * 3.0f, 1.5f, R);
    return out;
}

// A drop falling into a puddle, underground.
Mono Drip(Rng& rng) {
    Mono out = Bubble(R, rng.Range(900.0f, 1600.0f), rng.Range(4.0f, 8.0f), 0.012f);
    return out;
}

// Crows calling a few times, as they do.
Mono CrowCalls(Rng& rng) {
    Mono out;
    int calls = 2 + rng.Below(3);
    float at = 0.0f;
    for (int k = 0; k < calls; ++k) {
        // out starts empty, so this counts on MixInto lengthening it. Calls start 0.42 to 0.6 s
        // apart, and a long one may overlap the next.
        MixInto(out, CrowCaw(rng, R), Samples(at, R), rng.Range(0.7f, 1.0f));
        at += rng.Range(0.42f, 0.6f);
    }
    return out;
}

Mono Barks(Rng& rng, float size) {
    Mono out;
    int barks = 2 + rng.Below(3);
    float at = 0.0f;
    for (int k = 0; k < barks; ++k) {
        // One size holds for the whole group, so it sounds like a single dog; each bark strays
        // from it by at most 5%.
        MixInto(out, DogBark(rng, R, size * rng.Range(0.95f, 1.05f)), Samples(at, R), rng.Range(0.7f, 1.0f));
        at += rng.Range(0.3f, 0.5f);
    }
    return out;
}

// Wing beats of a bird taking off.
Mono Flaps(Rng& rng) {
    Mono out;
    for (int k = 0; k < 6; ++k) {
        Mono flap = FilteredNoise(rng, R, 0.09f, NoiseColor::Pink, Pass::Band, 700.0f, 0.9f,
                                  Curve{{0.0f, 0.0f}, {0.02f, 1.0f}, {0.09f, 0.0f}});
        // Beats of 0.09 s start every 0.11 s, leaving gaps of 0.02 s, and the gain drops from 1.0
        // to 0.4 by the sixth.
        MixInto(out, flap, Samples(0.11f * static_cast<float>(k), R), 1.0f - 0.12f * static_cast<float>(k));
    }
    return out;
}

// Events spread around the loop: roughly one every `every` seconds.
template <class F>
void Scatter(Rng& rng, Bed& bed, float every, F place) {
    // With every at 7 the steps run from 4.2 to 9.8 s. It must be above zero, or t would not
    // advance. The callers' place draws from the same rng, so a change in an event also shifts the
    // start times after it.
    for (float t = rng.Range(0.0f, every); t < bed.seconds; t += every * rng.Range(0.6f, 1.4f)) place(t);
}

// Camera ambience pieces chain one after another: they rise and fall away.
Sound CameraPiece(Bed& bed) {
    for (size_t i = 0; i < bed.left.size(); ++i) {
        float t = static_cast<float>(i) / R;
        // Applied after all mixing, so event tails that wrapped to the start are faded too. Rise,
        // hold and fall add up to the bed's length, which must exceed 4 s: a 24 s piece holds for
        // 20.
        float env = Swell(t, 2.0f, bed.seconds - 4.0f, 2.0f);
        bed.left[i] *= env;
        bed.right[i] *= env;
    }
    return bed.Done();
}

}  // namespace

Sound Ambient1(Rng& rng) {
    Bed bed(24.0f);
    bed.Layer(rng, 1.0f, [](Rng& r, float s) { return Wind(r, R, s, 600.0f, 0.9f); });
    bed.Layer(rng, 0.5f,
              [](Rng& r, float s) { return Grains(r, R, s, 40.0f, 1500.0f, 5000.0f, 0.15f, 0.003f); });
    return CameraPiece(bed);
}

Sound Ambient2(Rng& rng) {
    Bed bed(24.0f);
    bed.Layer(rng, 0.3f, [](Rng& r, float s) { return CityHum(r, s); });
    bed.Layer(rng, 0.8f, [](Rng& r, float s) { return Wind(r, R, s, 400.0f, 0.4f); });
    Scatter(rng, bed, 7.0f, [&](float t) { bed.Event(Creak(rng), t, 0.5f, rng.Range(-0.8f, 0.8f), 0.8f); });
    bed.Event(Barks(rng, 1.1f), 14.0f, 0.35f, -0.6f, 0.95f);
    return CameraPiece(bed);
}

Sound Ambient3(Rng& rng) {
    Bed bed(24.0f);
    bed.Layer(rng, 0.7f, [](Rng& r, float s) { return Wind(r, R, s, 1400.0f, 0.6f); });
    Scatter(rng, bed, 3.5f,
            [&](float t) { bed.Event(BirdPhrase(rng, R), t, 0.25f, rng.Range(-0.9f, 0.9f), 0.7f); });
    return CameraPiece(bed);
}

Sound AtmosDogs(Rng& rng) {
    Bed bed(kBed);
    bed.Layer(rng, 0.5f, [](Rng& r, float s) { return Wind(r, R, s, 500.0f, 0.4f); });
    bed.Layer(rng, 0.15f, [](Rng& r, float s) { return CityHum(r, s); });
    Scatter(rng, bed, 5.0f, [&](float t) {
        // Drawn once and used for both gain and Event, so a nearer dog is louder, brighter and
        // drier: gain is 1.92 at 0.3 and 1.2 at 0.75.
        float distance = rng.Range(0.3f, 0.75f);
        bed.Event(Barks(rng, rng.Range(0.8f, 1.3f)), t, 2.4f - 1.6f * distance, rng.Range(-0.9f, 0.9f),
                  distance);
    });
    return bed.Done();
}

Sound AtmosCrows(Rng& rng) {
    Bed bed(kBed);
    bed.Layer(rng, 0.55f, [](Rng& r, float s) { return Wind(r, R, s, 700.0f, 0.6f); });
    Scatter(rng, bed, 4.5f, [&](float t) {
        float distance = rng.Range(0.25f, 0.7f);
        bed.Event(CrowCalls(rng), t, 2.2f - 1.4f * distance, rng.Range(-0.9f, 0.9f), distance);
    });
    // A scatter of its own, so wing beats are not tied to the calls above.
    Scatter(rng, bed, 12.0f, [&](float t) { bed.Event(Flaps(rng), t, 0.5f, rng.Range(-0.7f, 0.7f), 0.4f); });
    return bed.Done();
}

Sound AtmosCrowsNBirds(Rng& rng) {
    Bed bed(kBed);
    bed.Layer(rng, 0.4f, [](Rng& r, float s) { return Wind(r, R, s, 900.0f, 0.4f); });
    Scatter(rng, bed, 8.0f, [&](float t) {
        float distance = rng.Range(0.35f, 0.8f);
        bed.Event(CrowCalls(rng), t, 1.8f - 1.0f * distance, rng.Range(-0.9f, 0.9f), distance);
    });
    Scatter(rng, bed, 1.6f, [&](float t) {
        float distance = rng.Range(0.2f, 0.6f);
        bed.Event(BirdPhrase(rng, R), t, 0.9f - 0.6f * distance, rng.Range(-1.0f, 1.0f), distance);
    });
    return bed.Done();
}

Sound AtmosThunder(Rng& rng) {
    Bed bed(kBed);
    bed.Layer(rng, 0.9f, [](Rng& r, float s) { return Rain(r, R, s, 1.0f); });
    bed.Layer(rng, 0.7f, [](Rng& r, float s) { return Wind(r, R, s, 450.0f, 0.8f); });
    // Fixed times keep the rolls apart: 10.5 s, 8.5 s and, around the loop, 11 s from the last to
    // the first.
    for (float t : {3.0f, 13.5f, 22.0f}) {
        float distance = rng.Range(0.3f, 0.8f);
        bed.Event(ThunderRoll(rng, R, rng.Range(4.0f, 6.0f), distance < 0.5f ? 0.6f : 0.0f), t,
                  1.4f - 0.6f * distance, rng.Range(-0.6f, 0.6f), distance);
    }
    return bed.Done();
}

Sound AtmosRegular(Rng& rng) {
    Bed bed(kBed);
    bed.Layer(rng, 0.9f, [](Rng& r, float s) { return Wind(r, R, s, 650.0f, 0.6f); });
    bed.Layer(rng, 0.12f, [](Rng& r, float s) { return CityHum(r, s); });
    bed.Layer(rng, 0.4f,
              [](Rng& r, float s) { return Grains(r, R, s, 25.0f, 1200.0f, 4500.0f, 0.12f, 0.004f); });
    Scatter(rng, bed, 9.0f, [&](float t) { bed.Event(Creak(rng), t, 0.45f, rng.Range(-0.8f, 0.8f), 0.75f); });
    return bed.Done();
}

Sound AtmosLoading(Rng& rng) {
    Bed bed(kBed);
    bed.Layer(rng, 0.8f, [](Rng& r, float s) {
        Mono drone = FilteredNoise(r, R, s, NoiseColor::Brown, Pass::Low, 200.0f, 0.8f, 0.4f);
        Osc a, b, c;
        // The upper tones sit slightly off 82.5 and 110 Hz, so their phase against the 55 Hz tone
        // keeps drifting and the drone does not stand still.
        for (size_t i = 0; i < drone.size(); ++i)
            drone[i] += a.Sin(55.0f, R) * 0.12f + b.Sin(82.6f, R) * 0.07f + c.Sin(110.3f, R) * 0.04f;
        return drone;
    });
    bed.Layer(rng, 0.25f, [](Rng& r, float s) {
        return FilteredNoise(r, R, s, NoiseColor::Pink, Pass::Band, 1800.0f, 0.5f, 0.3f);
    });
    Scatter(rng, bed, 2.5f, [&](float t) { bed.Event(Drip(rng), t, 0.3f, rng.Range(-0.8f, 0.8f), 0.85f); });
    Scatter(rng, bed, 11.0f, [&](float t) {
        // Each triple is frequency, ring time and gain; the lowest mode rings longest, leaving a
        // dull hum after the strike.
        Mono clank = Modal(R, 1.0f, {{210, 0.6f, 1.0f}, {540, 0.4f, 0.6f}, {1130, 0.25f, 0.3f}},
                           Click(rng, R, 3.0f, 3000.0f));
        bed.Event(clank, t, 0.4f, rng.Range(-0.8f, 0.8f), 0.9f);
    });
    return bed.Done();
}

}  // namespace synth
