// The golfer: his breath, his club, his jet pack, his boots and his temper.

#include <cmath>

#include "Blocks.h"
#include "Filter.h"
#include "Noise.h"
#include "Osc.h"
#include "Recipes.h"

namespace synth {

namespace {
// Renders the golfer's sounds at R from four local builders and the shared blocks. Whoosh serves
// the swings, Footstep the walk, JetRoar the three flight stages and PowerTone the three aiming
// levels; the cheers and tempers are formant voices shaped by curves. A recipe mixes its layers
// into one mono buffer and wraps it as a Sound. The two loops need extra care, because their end
// has to run on into their start. Random draws come from the caller's Rng in call order, so moving
// a layer changes the ones after it.
constexpr int R = kSfxRate;

// A swish of air past a moving club: band-passed noise whose centre rides up
// with the club's speed and falls away after the bottom of the swing.
Mono Whoosh(Rng& rng, float seconds, const Curve& centre, const Curve& amp, float q) {
    // Both layers follow the same centre and level curves, so they rise and die together. The pink
    // low-pass at half level fills in below the narrow band, which alone would sound like a
    // whistle; q shapes only the band.
    Mono air = FilteredNoise(rng, R, seconds, NoiseColor::White, Pass::Band, centre, q, amp);
    Mono body = FilteredNoise(rng, R, seconds, NoiseColor::Pink, Pass::Low, centre, 0.8f, amp);
    MixInto(air, body, 0, 0.5f);
    return air;
}

// A boot on gravel: the heel's thud, then the crunch of stones.
Mono Footstep(Rng& rng, float weight) {
    Mono step = Thump(R, 150.0f, 70.0f, 0.02f, 0.05f, 0.25f);
    // Scaled before the heel goes in, so the 0.3 quietens the thump alone. The weight acts on
    // thump, heel and toe but not on the crunch: a step of 0.8 lands softer on equally loud
    // gravel.
    Scale(step, 0.3f * weight);
    Mono heel = Click(rng, R, 6.0f, 900.0f);
    MixInto(step, heel, 0, 0.6f * weight);
    Mono crunch = Grains(rng, R, 0.22f, Curve{{0.0f, 1400.0f}, {0.1f, 500.0f}, {0.2f, 0.0f}}, 1200.0f,
                         5500.0f, Curve{{0.0f, 0.5f}, {0.2f, 0.1f}}, 0.003f);
    MixInto(step, crunch, Samples(0.005f, R), 1.6f);
    Mono toe = Grains(rng, R, 0.12f, Curve{{0.0f, 700.0f}, {0.1f, 0.0f}}, 1500.0f, 5000.0f, 0.3f, 0.003f);
    MixInto(step, toe, Samples(0.11f, R), 1.0f * weight);
    return step;
}

// The roar of the jet pack: rumble, hiss and the flutter of burning fuel.
Mono JetRoar(Rng& rng, float seconds, const Curve& cutoff, const Curve& amp) {
    size_t n = Samples(seconds, R);
    Noise noise(rng.Fork());
    Svf rumble, hiss;
    OnePole flutterLp;
    flutterLp.Set(22.0f, R);
    hiss.Set(2800.0f, 0.6f, R);
    Osc whine;
    Mono out(n);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / R;
        // The rumble's cutoff is refreshed every eighth sample because Set computes a tangent; the
        // hiss has a fixed cutoff and is set once before the loop.
        if (i % 8 == 0)
            rumble.Set(cutoff(t), 0.9f, R);
        // White noise smoothed at 22 Hz becomes a slow random gain around 1. It multiplies rumble,
        // hiss and whine together, so they flicker as one flame; the crackle is mixed in later and
        // stays outside it.
        float flutter = 1.0f + 2.5f * flutterLp.Low(noise.White());
        float x = rumble.Low(noise.Brown()) * 0.7f + hiss.Band(noise.White()) * 0.75f;
        x += whine.Sin(780.0f + 6.0f * std::sin(t * 5.0f), R) * 0.025f;
        out[i] = x * flutter * amp(t);
    }
    Mono crackle = Grains(rng, R, seconds, 30.0f, 900.0f, 3000.0f, amp, 0.003f);
    MixInto(out, crackle, 0, 0.25f);
    return out;
}

// The aiming tone: a buzzy FM voice rising in pitch with a Geiger counter's
// ticks over it, faster for more power.
Mono PowerTone(Rng& rng, float f0, float f1, float ticksPerSecond) {
    float seconds = 0.6f;
    size_t n = Samples(seconds, R);
    Mono out(n);
    Osc mod;
    double carrier = 0.0;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / R;
        float hz = f0 + (f1 - f0) * t / seconds;
        float m = mod.Sin(hz * 2.0f, R);
        // Frequency modulation: the phase gathers cycles, so the changing pitch never makes it
        // jump. The modulator runs at twice the pitch, which puts the sidebands on odd harmonics,
        // and swings the frequency by 1.1 times the pitch: at 300 Hz from -30 to 630 Hz. Below
        // zero the phase just runs backwards for a moment.
        carrier += (hz + 1.1f * hz * m) / R;
        out[i] = Sine(carrier) * Swell(t, 0.03f, 0.45f, 0.1f) * 0.5f;
    }
    Mono ticks = Grains(rng, R, seconds, ticksPerSecond, 1800.0f, 4200.0f,
                        Curve{{0.0f, 0.0f}, {0.03f, 1.0f}, {0.55f, 1.0f}, {0.6f, 0.0f}}, 0.0015f);
    MixInto(out, ticks, 0, 0.6f);
    return out;
}

}  // namespace

Sound RurevBreathe(Rng& rng) {
    // Allocated at full length so that the pauses belong to the clip: the inhale fills 0.2 to 1.5
    // s, the exhale 1.75 to 3.35 s, and the rest is silence.
    Mono out(Samples(3.6f, R), 0.0f);
    Mono in =
        FilteredNoise(rng, R, 1.3f, NoiseColor::Pink, Pass::Band, Curve{{0.0f, 700.0f}, {1.2f, 1400.0f}},
                      1.6f, Curve{{0.0f, 0.0f}, {0.5f, 0.35f}, {0.9f, 0.4f}, {1.3f, 0.0f}});
    Mono ex =
        FilteredNoise(rng, R, 1.6f, NoiseColor::Pink, Pass::Band, Curve{{0.0f, 1150.0f}, {1.5f, 550.0f}},
                      1.2f, Curve{{0.0f, 0.0f}, {0.15f, 0.7f}, {0.6f, 0.5f}, {1.6f, 0.0f}});
    Mono chest = FilteredNoise(rng, R, 1.6f, NoiseColor::Brown, Pass::Low, 260.0f, 0.7f,
                               Curve{{0.0f, 0.0f}, {0.15f, 0.5f}, {1.6f, 0.0f}});
    MixInto(out, in, Samples(0.2f, R));
    MixInto(out, ex, Samples(1.75f, R));
    MixInto(out, chest, Samples(1.75f, R), 0.12f);
    return MonoSound(out);
}

Sound RurevBallHit(Rng& rng) {
    // One click excites both the club head and the ball, so the two layers start on the same
    // transient and sound like a single contact.
    Mono click = Click(rng, R, 1.5f, 9000.0f);
    Mono out =
        Modal(R, 0.4f, {{2350, 0.09f, 1.0f}, {3720, 0.06f, 0.6f}, {5180, 0.045f, 0.4f}, {7100, 0.03f, 0.2f}},
              click);
    Scale(out, 0.5f);
    Mono ball = Modal(R, 0.2f, {{420, 0.05f, 1.0f}, {980, 0.03f, 0.5f}}, click);
    MixInto(out, ball, 0, 0.8f);
    Mono snap =
        FilteredNoise(rng, R, 0.02f, NoiseColor::White, Pass::Low, Curve{{0.0f, 6000.0f}, {0.02f, 800.0f}},
                      0.7f, Curve{{0.0f, 1.0f}, {0.02f, 0.0f}});
    MixInto(out, snap, 0, 0.8f);
    return MonoSound(out);
}

Sound RurevBallSwingStrong(Rng& rng) {
    // The pitch peaks at 0.42 s, just after the level does at 0.4 s. Between points the centre
    // moves in a line: at 0.36 s it is halfway from 1700 to 2500, so 2100 Hz.
    Mono out = Whoosh(
        rng, 0.75f, Curve{{0.0f, 350.0f}, {0.3f, 1700.0f}, {0.42f, 2500.0f}, {0.6f, 700.0f}, {0.75f, 400.0f}},
        Curve{{0.0f, 0.0f}, {0.25f, 0.25f}, {0.4f, 1.0f}, {0.5f, 0.6f}, {0.75f, 0.0f}}, 3.0f);
    return MonoSound(out);
}

Sound RurevBallSwingPut(Rng& rng) {
    Mono out = Whoosh(rng, 0.45f, Curve{{0.0f, 450.0f}, {0.2f, 1400.0f}, {0.3f, 900.0f}, {0.45f, 500.0f}},
                      Curve{{0.0f, 0.0f}, {0.15f, 0.3f}, {0.22f, 0.7f}, {0.3f, 0.35f}, {0.45f, 0.0f}}, 2.5f);
    return MonoSound(out);
}

Sound RurevBallPrepareToHit(Rng& rng) {
    Mono out(Samples(0.9f, R), 0.0f);
    // Waggles and taps alternate: the waggles last 0.2 s and end at 0.24 and 0.62 s, before the
    // taps at 0.3 and 0.7 s.
    for (float at : {0.04f, 0.42f}) {
        Mono waggle = Whoosh(rng, 0.2f, Curve{{0.0f, 700.0f}, {0.1f, 1400.0f}, {0.2f, 800.0f}},
                             Curve{{0.0f, 0.0f}, {0.1f, 0.35f}, {0.2f, 0.0f}}, 2.0f);
        MixInto(out, waggle, Samples(at, R));
    }
    for (float at : {0.3f, 0.7f}) {
        Mono tap = Thump(R, 220.0f, 140.0f, 0.01f, 0.03f, 0.12f);
        Mono grass = Click(rng, R, 8.0f, 2200.0f);
        MixInto(tap, grass, 0, 0.8f);
        MixInto(out, tap, Samples(at, R), 0.45f);
    }
    Mono rustle = Grains(rng, R, 0.85f, 60.0f, 1500.0f, 4500.0f,
                         Curve{{0.0f, 0.0f}, {0.2f, 0.15f}, {0.85f, 0.0f}}, 0.004f);
    MixInto(out, rustle, 0);
    return MonoSound(out);
}

Sound RurevFlightTakeOff(Rng& rng) {
    Mono out = JetRoar(rng, 1.8f, Curve{{0.0f, 150.0f}, {0.4f, 700.0f}, {1.2f, 1000.0f}},
                       Curve{{0.0f, 0.0f}, {0.08f, 0.7f}, {0.4f, 1.0f}, {1.3f, 1.0f}, {1.8f, 0.0f}});
    // The roar needs 0.08 s to reach 0.7, so the pop and the spark at time zero supply the
    // ignition's sharp edge.
    Mono pop = Thump(R, 95.0f, 45.0f, 0.05f, 0.15f, 0.5f);
    Mono spark = Click(rng, R, 4.0f, 6000.0f);
    MixInto(out, pop, 0, 0.9f);
    MixInto(out, spark, 0, 0.8f);
    return MonoSound(out);
}

Sound RurevFlightFlyingLoop(Rng& rng) {
    // Cutoff and level are flat curves on purpose: a fade or sweep would be heard again on every
    // pass of the loop.
    Mono roar = JetRoar(rng, 3.5f, 800.0f, 1.0f);
    return MonoSound(MakeLoop(roar, Samples(0.5f, R)));
}

Sound RurevFlightLanding(Rng& rng) {
    Mono out = JetRoar(rng, 1.0f, Curve{{0.0f, 900.0f}, {0.8f, 150.0f}}, Curve{{0.0f, 1.0f}, {0.9f, 0.0f}});
    Mono boots = Thump(R, 110.0f, 50.0f, 0.03f, 0.12f, 0.5f);
    Mono heel = Click(rng, R, 5.0f, 1500.0f);
    MixInto(boots, heel, 0, 0.8f);
    Mono gravel = Grains(rng, R, 0.4f, Curve{{0.0f, 1500.0f}, {0.3f, 0.0f}}, 1500.0f, 5000.0f,
                         Curve{{0.0f, 0.6f}, {0.3f, 0.0f}}, 0.003f);
    // The boots touch down while the jet is still dying: at 0.55 s its level is 1 - 0.55 / 0.9,
    // about 0.39. The gravel follows 10 ms later.
    MixInto(out, boots, Samples(0.55f, R), 1.0f);
    MixInto(out, gravel, Samples(0.56f, R), 0.8f);
    return MonoSound(out);
}

// The three levels use pitch ranges that don't overlap (300-360, 420-520, 600-760 Hz), so they can
// be told apart by ear. The tick rates give about 7, 15 and 27 ticks in 0.6 s.
Sound RurevBallPowerLow(Rng& rng) {
    return MonoSound(PowerTone(rng, 300.0f, 360.0f, 12.0f));
}
Sound RurevBallPowerMed(Rng& rng) {
    return MonoSound(PowerTone(rng, 420.0f, 520.0f, 25.0f));
}
Sound RurevBallPowerHigh(Rng& rng) {
    return MonoSound(PowerTone(rng, 600.0f, 760.0f, 45.0f));
}

Sound RurevWalkingLoop(Rng& rng) {
    Mono out(Samples(2.0f, R), 0.0f);
    // Four steps 0.5 s apart fill the 2 s buffer exactly, so the pace holds across the seam. The
    // count must stay even, or two steps of equal weight would meet there.
    for (int i = 0; i < 4; ++i) {
        Mono step = Footstep(rng, i % 2 == 0 ? 1.0f : 0.8f);
        float at = 0.5f * static_cast<float>(i) + rng.Range(0.0f, 0.02f);
        MixWrapped(out, step, Samples(at, R));
    }
    return MonoSound(out);
}

Sound CheerAnimation(Rng& rng) {
    VoiceShape v;
    v.pitch = Curve{{0.0f, 190.0f}, {0.15f, 230.0f}, {0.45f, 290.0f}, {0.8f, 240.0f}, {1.0f, 200.0f}};
    v.amp = Curve{{0.0f, 0.0f}, {0.05f, 0.8f}, {0.3f, 1.0f}, {0.85f, 0.8f}, {1.05f, 0.0f}};
    // The first formant rises while the second falls, which opens the vowel from near "ee" to near
    // "ah" by 0.4 s; the curves then hold their last values.
    v.f1 = Curve{{0.0f, 300.0f}, {0.2f, 450.0f}, {0.4f, 760.0f}};
    v.f2 = Curve{{0.0f, 2200.0f}, {0.2f, 1900.0f}, {0.4f, 1250.0f}};
    v.f3 = Curve{{0.0f, 2900.0f}, {0.4f, 2550.0f}};
    v.breath = 0.15f;
    return MonoSound(Voice(rng, R, 1.1f, v));
}

Sound AngryAnimation(Rng& rng) {
    VoiceShape v;
    v.pitch = Curve{{0.0f, 170.0f}, {0.1f, 190.0f}, {0.6f, 120.0f}, {0.85f, 95.0f}};
    v.amp = Curve{{0.0f, 0.0f}, {0.04f, 1.0f}, {0.6f, 0.9f}, {0.85f, 0.0f}};
    v.f1 = 760.0f;
    v.f2 = 1150.0f;
    v.f3 = 2500.0f;
    v.rough = 0.5f;
    v.breath = 0.25f;
    return MonoSound(Voice(rng, R, 0.9f, v));
}

Sound AngryAnimation1(Rng& rng) {
    VoiceShape hum;
    hum.pitch = Curve{{0.0f, 150.0f}, {0.25f, 132.0f}};
    hum.amp = Curve{{0.0f, 0.0f}, {0.03f, 0.7f}, {0.22f, 0.7f}, {0.26f, 0.0f}};
    hum.f1 = 260.0f;
    hum.f2 = 1900.0f;
    hum.f3 = 2600.0f;
    hum.brightness = 0.5f;
    // Rendered longer than the hum, which is silent from 0.26 s, to leave room for the puff. That
    // starts at 0.24 s, with the hum at half its level, and ends at 0.59 s.
    Mono out = Voice(rng, R, 0.6f, hum);
    Mono puff = FilteredNoise(rng, R, 0.35f, NoiseColor::Pink, Pass::Band, 1200.0f, 0.8f,
                              Curve{{0.0f, 0.0f}, {0.03f, 1.0f}, {0.2f, 0.0f}});
    MixInto(out, puff, Samples(0.24f, R), 0.8f);
    return MonoSound(out);
}

Sound AngryAnimation2(Rng& rng) {
    VoiceShape v;
    v.pitch = Curve{{0.0f, 135.0f}, {0.6f, 95.0f}};
    v.amp = Curve{{0.0f, 0.0f}, {0.05f, 1.0f}, {0.45f, 0.7f}, {0.62f, 0.0f}};
    v.f1 = 600.0f;
    v.f2 = 1170.0f;
    v.f3 = 2400.0f;
    v.rough = 0.35f;
    v.breath = 0.3f;
    return MonoSound(Voice(rng, R, 0.8f, v));
}

Sound AngryAnimation3(Rng& rng) {
    VoiceShape v;
    v.pitch = Curve{{0.0f, 200.0f}, {0.3f, 230.0f}, {1.0f, 140.0f}};
    // A quiet closed onset, then a burst. The repeated values up to 0.1 s hold level and formants
    // still; without them the glide would start at time zero. By 0.14 s the first formant has
    // moved halfway, from 280 to 400 Hz.
    v.amp = Curve{{0.0f, 0.0f}, {0.04f, 0.4f}, {0.1f, 0.4f}, {0.16f, 1.0f}, {0.8f, 0.8f}, {1.05f, 0.0f}};
    v.f1 = Curve{{0.0f, 280.0f}, {0.1f, 280.0f}, {0.18f, 520.0f}};
    v.f2 = Curve{{0.0f, 1500.0f}, {0.1f, 1500.0f}, {0.18f, 860.0f}};
    v.f3 = 2400.0f;
    v.breath = 0.12f;
    v.rough = 0.15f;
    return MonoSound(Voice(rng, R, 1.1f, v));
}

}  // namespace synth
