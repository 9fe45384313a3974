// The ball against the course: cups, pipes, glass, metal, wood and cardboard.

#include <cmath>

#include "Blocks.h"
#include "Filter.h"
#include "Noise.h"
#include "Osc.h"
#include "Recipes.h"

namespace synth {

namespace {
// Renders the ball's impacts at R, mostly as struck bodies: a noise click excites a list of modes,
// and thumps, filtered noise and grains add weight, air and debris. The local Strike does the
// click and modes in one go, WithBeats thickens a mode list for big metal, Shard makes one piece
// of glass and Rolling the sound of a tube. Recipes layer these at offsets in seconds. The rolling
// and elevator sounds are loops, so they avoid fades that would be heard at the seam.
constexpr int R = kSfxRate;

// Partial ratios of a free bar or thin tube (rods, pipes).
const std::vector<float> kBar = {1.0f, 2.756f, 5.404f, 8.933f};

// The click's brightness limits how hard the upper modes are driven, so the same modes sound
// duller under a softer blow. The three-float Strike in Curve.h is an envelope; the arguments pick
// the overload.
Mono Strike(Rng& rng, float seconds, const std::vector<Mode>& modes, float clickMs, float brightness) {
    Mono click = Click(rng, R, clickMs, brightness);
    return Modal(R, seconds, modes, click);
}

// Detuned twins of each mode make big metal beat and shimmer.
std::vector<Mode> WithBeats(std::vector<Mode> modes, float detune) {
    // The count is taken before the loop because the loop appends; testing size() instead would
    // never end. Detuning is a ratio, so high modes beat faster: at 0.007, 95 Hz beats about 0.7
    // times a second and 1620 Hz about 11 times.
    size_t n = modes.size();
    for (size_t i = 0; i < n; ++i)
        modes.push_back({modes[i].hz * (1.0f + detune), modes[i].t60 * 0.9f, modes[i].gain * 0.6f});
    return modes;
}

// A glass shard: a few high, short modes.
Mono Shard(Rng& rng, float lowHz, float highHz) {
    std::vector<Mode> modes;
    // Drawing the logarithm spreads pitches evenly over octaves: between 2500 and 11000 Hz half
    // fall below about 5240 Hz. Both limits must be above zero. The braces fix the order of the
    // draws: pitch, decay, level.
    for (int k = 0; k < 3; ++k)
        modes.push_back({std::exp(rng.Range(std::log(lowHz), std::log(highHz))), rng.Range(0.03f, 0.16f),
                         rng.Range(0.4f, 1.0f)});
    return Strike(rng, 0.22f, modes, 0.6f, 12000.0f);
}

// A ball rolling inside a tube: rumble turned hollow by the tube, with ticks.
Mono Rolling(Rng& rng, float seconds, float rotationHz, float tubeHz, float brightness) {
    size_t n = Samples(seconds, R);
    Noise noise(rng.Fork());
    Svf lp;
    lp.Set(300.0f * brightness, 0.7f, R);
    Osc spin;
    Mono out(n);
    for (size_t i = 0; i < n; ++i) out[i] = lp.Low(noise.Brown()) * (0.7f + 0.3f * spin.Sin(rotationHz, R));
    // The comb comes before the ticks are mixed in, so only the rumble takes on the tube's ring
    // and the ticks stay distinct.
    Comb(out, R, tubeHz, 0.7f);
    Mono ticks = Grains(rng, R, seconds, 9.0f * brightness, 800.0f, 2500.0f, 0.4f, 0.02f);
    MixInto(out, ticks, 0, 0.5f);
    return out;
}

}  // namespace

Sound BallInHole(Rng& rng) {
    std::vector<Mode> cup = {
        {880, 0.06f, 1.0f}, {1420, 0.05f, 0.7f}, {2330, 0.04f, 0.5f}, {3900, 0.03f, 0.3f}};
    Mono out = Strike(rng, 0.7f, cup, 1.2f, 7000.0f);
    Mono thock = Thump(R, 240.0f, 180.0f, 0.01f, 0.03f, 0.1f);
    MixInto(out, thock, 0, 0.5f);
    float gains[] = {0.55f, 0.38f, 0.24f, 0.14f};
    float at = 0.0f;
    for (int i = 0; i < 4; ++i) {
        // Each gap is 0.72 of the one before, like a bounce losing height: the rattles land at
        // 0.11, 0.189, 0.246 and 0.287 s.
        at += 0.11f * std::pow(0.72f, static_cast<float>(i));
        // Copied afresh for every bounce, so the 3% detuning is always measured from the original
        // cup and doesn't pile up.
        std::vector<Mode> rattle = cup;
        for (Mode& m : rattle) m.hz *= rng.Range(0.97f, 1.03f);
        Mono r = Strike(rng, 0.12f, rattle, 0.8f, 6000.0f);
        MixInto(out, r, Samples(at, R), gains[i]);
    }
    return MonoSound(out);
}

Sound BallHitGround(Rng& rng) {
    // No modes here: soft ground doesn't ring, so a short falling thump, dull noise and a few
    // grains make the whole sound.
    Mono out = Thump(R, 110.0f, 70.0f, 0.02f, 0.04f, 0.22f);
    Mono turf = FilteredNoise(rng, R, 0.08f, NoiseColor::Pink, Pass::Low, 650.0f, 0.8f,
                              Curve{{0.0f, 1.0f}, {0.06f, 0.0f}});
    MixInto(out, turf, 0, 0.9f);
    Mono grass = Grains(rng, R, 0.1f, Curve{{0.0f, 900.0f}, {0.08f, 0.0f}}, 2000.0f, 6000.0f, 0.2f, 0.002f);
    MixInto(out, grass, 0);
    return MonoSound(out);
}

Sound BallHitBallcony(Rng& rng) {
    Mono out;
    // Three rods are struck 12 ms apart at gains 1, 0.75 and 0.5. Each draws its own base pitch; a
    // base of 1000 Hz puts the partials at 1000, 2756, 5404 and 8933 Hz.
    for (int rod = 0; rod < 3; ++rod) {
        Mono ring = Strike(rng, 0.6f, Partials(rng.Range(900.0f, 1300.0f), kBar, 0.35f, 0.8f), 0.8f, 9000.0f);
        MixInto(out, ring, Samples(0.012f * static_cast<float>(rod), R),
                1.0f - 0.25f * static_cast<float>(rod));
    }
    Mono rattle = Grains(rng, R, 0.12f, 400.0f, 2000.0f, 6000.0f, Curve{{0.0f, 0.5f}, {0.12f, 0.0f}}, 0.01f);
    MixInto(out, rattle, 0);
    return MonoSound(out);
}

Sound BallEntersPipe(Rng& rng) {
    Mono out = Strike(rng, 0.9f, Partials(420.0f, kBar, 0.5f, 0.6f), 1.5f, 6000.0f);
    Scale(out, 0.7f);
    Mono whoomp = FilteredNoise(rng, R, 0.5f, NoiseColor::Pink, Pass::Low, 800.0f, 0.8f,
                                Curve{{0.0f, 0.0f}, {0.01f, 0.6f}, {0.3f, 0.0f}});
    // Tuned to 180 Hz, the same as the tube in Rolling below, so the rush of air and the ball seem
    // to share one pipe. Change the two together.
    Comb(whoomp, R, 180.0f, 0.85f);
    MixInto(out, whoomp, Samples(0.02f, R), 0.5f);
    Mono roll = Rolling(rng, 0.7f, 8.0f, 180.0f, 1.0f);
    // Rolling has no fades of its own, so this envelope keeps it from starting and stopping
    // abruptly.
    Envelope(roll, R, Curve{{0.0f, 0.0f}, {0.2f, 0.6f}, {0.7f, 0.0f}});
    MixInto(out, roll, Samples(0.15f, R), 0.6f);
    return MonoSound(out);
}

Sound BallHitPipe(Rng& rng) {
    // Partials gives four modes and WithBeats doubles them to eight; the lowest pair, 520 and
    // 522.08 Hz, beats about twice a second.
    Mono out = Strike(rng, 0.8f, WithBeats(Partials(520.0f, kBar, 0.8f, 0.5f), 0.004f), 1.5f, 8000.0f);
    return MonoSound(out);
}

Sound BallRollsPipe(Rng& rng) {
    // Compared with BallRollsInPipe the spin is faster and the brightness higher: 1.3 lifts the
    // rumble's cutoff from 300 to 390 Hz and the ticks from 9 to 11.7 a second.
    return MonoSound(MakeLoop(Rolling(rng, 2.5f, 12.0f, 160.0f, 1.3f), Samples(0.5f, R)));
}

Sound BallRollsInPipe(Rng& rng) {
    return MonoSound(MakeLoop(Rolling(rng, 2.5f, 9.0f, 140.0f, 1.0f), Samples(0.5f, R)));
}

Sound WindowHitBounce(Rng& rng) {
    Mono out = Strike(rng, 0.45f,
                      {{1850, 0.12f, 1.0f}, {3920, 0.09f, 0.6f}, {6150, 0.06f, 0.4f}, {8800, 0.04f, 0.2f}},
                      1.0f, 10000.0f);
    Scale(out, 0.7f);
    Mono pane = Thump(R, 220.0f, 180.0f, 0.01f, 0.05f, 0.2f);
    MixInto(out, pane, 0, 0.5f);
    return MonoSound(out);
}

Sound WindowShatter(Rng& rng) {
    Mono out = Thump(R, 160.0f, 100.0f, 0.02f, 0.06f, 0.3f);
    Scale(out, 0.4f);
    Mono crack = FilteredNoise(rng, R, 0.12f, NoiseColor::White, Pass::High, 2000.0f, 0.7f,
                               Curve{{0.0f, 1.0f}, {0.06f, 0.0f}});
    MixInto(out, crack, 0, 1.0f);
    Mono snap = Click(rng, R, 3.0f, 12000.0f);
    MixInto(out, snap, 0, 1.0f);
    // The pane bursts, then its pieces rain onto the floor and settle.
    for (int i = 0; i < 50; ++i) {
        Mono s = Shard(rng, 2500.0f, 11000.0f);
        MixInto(out, s, Samples(rng.Range(0.0f, 0.15f), R), rng.Range(0.2f, 0.6f));
    }
    for (int i = 0; i < 70; ++i) {
        // The power crowds the pieces towards the start: a draw of 0.5 lands at about 0.58 s
        // instead of 0.9 s. Their level fades with the same time, so the rain thins out and grows
        // quieter together.
        float at = 0.15f + 1.5f * std::pow(rng.Uniform(), 1.8f);
        bool big = rng.Chance(0.2f);
        Mono s = big ? Shard(rng, 1500.0f, 4500.0f) : Shard(rng, 3000.0f, 10000.0f);
        MixInto(out, s, Samples(at, R), rng.Range(0.08f, 0.35f) * std::exp(-(at - 0.15f) / 0.9f));
    }
    return MonoSound(out);
}

Sound TankHit(Rng& rng) {
    std::vector<Mode> steel = {{95, 1.2f, 1.0f},    {212, 1.0f, 0.8f},  {338, 0.9f, 0.6f},
                               {521, 0.7f, 0.5f},   {779, 0.5f, 0.35f}, {1130, 0.35f, 0.25f},
                               {1620, 0.25f, 0.15f}};
    Mono out = Strike(rng, 1.4f, WithBeats(steel, 0.007f), 4.0f, 3000.0f);
    Mono thud = Thump(R, 90.0f, 60.0f, 0.03f, 0.1f, 0.4f);
    MixInto(out, thud, 0, 0.3f);
    return MonoSound(out);
}

Sound MetalContanerHit(Rng& rng) {
    std::vector<Mode> box = {{68, 0.9f, 1.0f},  {104, 0.7f, 0.7f}, {163, 0.6f, 0.6f},
                             {247, 0.5f, 0.5f}, {390, 0.4f, 0.4f}, {610, 0.3f, 0.3f}};
    Mono out = Strike(rng, 1.2f, WithBeats(box, 0.01f), 5.0f, 2500.0f);
    Mono boom = Thump(R, 80.0f, 55.0f, 0.05f, 0.3f, 1.0f);
    MixInto(out, boom, 0, 0.4f);
    Mono rattle = Grains(rng, R, 0.25f, 300.0f, 500.0f, 1500.0f, Curve{{0.0f, 0.6f}, {0.25f, 0.0f}}, 0.02f);
    MixInto(out, rattle, 0, 0.6f);
    return MonoSound(out);
}

Sound DumpsterHit(Rng& rng) {
    std::vector<Mode> bin = {
        {182, 0.6f, 1.0f}, {415, 0.5f, 0.8f}, {655, 0.4f, 0.6f}, {1105, 0.3f, 0.4f}, {1720, 0.2f, 0.3f}};
    Mono out = Strike(rng, 1.0f, WithBeats(bin, 0.006f), 3.0f, 5000.0f);
    // The lid bounces twice, with a shorter gap and a lower gain the second time. It has its own
    // high, short modes so that it stands out from the bin's ring.
    for (float at : {0.12f, 0.2f}) {
        Mono lid = Strike(rng, 0.12f, {{1300, 0.05f, 1.0f}, {2600, 0.04f, 0.5f}}, 2.0f, 6000.0f);
        MixInto(out, lid, Samples(at, R), at < 0.15f ? 0.5f : 0.3f);
    }
    return MonoSound(out);
}

Sound RedCarHit(Rng& rng) {
    Mono out =
        Strike(rng, 0.5f, {{150, 0.12f, 1.0f}, {330, 0.1f, 0.6f}, {520, 0.08f, 0.4f}, {1240, 0.05f, 0.2f}},
               3.0f, 4000.0f);
    // The car alarm chirps twice in protest.
    for (int k = 0; k < 2; ++k) {
        size_t n = Samples(0.18f, R);
        Mono chirp(n);
        Osc osc;
        for (size_t i = 0; i < n; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(n);
            // Here u runs from 0 to 1, so u * 0.18 is the time in seconds. Attack, hold and
            // release add up to the same 0.18 s, and the chirp closes without a click.
            chirp[i] = osc.Square(900.0f + 800.0f * u, R) * Swell(u * 0.18f, 0.01f, 0.15f, 0.02f);
        }
        // Filter first, then saturate: the other way round, the band-pass would take away much of
        // the grit that the clipping adds.
        BandPass(chirp, 1500.0f, 1.0f, R);
        Saturate(chirp, 2.0f);
        MixInto(out, chirp, Samples(0.25f + 0.25f * static_cast<float>(k), R), 0.35f);
    }
    return MonoSound(out);
}

Sound BarrelHit(Rng& rng) {
    std::vector<Mode> drum = {{142, 0.5f, 1.0f},  {228, 0.45f, 0.8f}, {327, 0.4f, 0.6f},
                              {441, 0.35f, 0.5f}, {689, 0.25f, 0.3f}, {1020, 0.18f, 0.2f}};
    Mono out = Strike(rng, 0.9f, drum, 3.0f, 4000.0f);
    Mono hollow = FilteredNoise(rng, R, 0.3f, NoiseColor::Pink, Pass::Low, 600.0f, 0.7f,
                                Curve{{0.0f, 1.0f}, {0.1f, 0.0f}});
    // Tuned to the drum's lowest mode, 142 Hz, so the air inside rings at the pitch of the shell.
    Comb(hollow, R, 142.0f, 0.8f);
    MixInto(out, hollow, 0, 0.3f);
    return MonoSound(out);
}

Sound BallHitsBilboard(Rng& rng) {
    Mono out =
        Strike(rng, 0.5f, {{210, 0.09f, 1.0f}, {470, 0.07f, 0.7f}, {1080, 0.05f, 0.4f}, {2150, 0.03f, 0.2f}},
               2.0f, 5000.0f);
    for (float at : {0.08f, 0.13f, 0.17f}) {
        Mono rattle = Strike(rng, 0.06f, {{900, 0.03f, 1.0f}, {1800, 0.02f, 0.5f}}, 1.0f, 5000.0f);
        MixInto(out, rattle, Samples(at, R), 0.2f);
    }
    return MonoSound(out);
}

Sound BallHitsCardboard(Rng& rng) {
    Mono out =
        FilteredNoise(rng, R, 0.12f, NoiseColor::Pink, Pass::Low, Curve{{0.0f, 900.0f}, {0.1f, 400.0f}}, 0.8f,
                      Curve{{0.0f, 1.0f}, {0.06f, 0.2f}, {0.12f, 0.0f}});
    // The click is low-passed at 1500 Hz and the modes die within 0.08 s, so the box knocks
    // without ringing.
    Mono box = Strike(rng, 0.25f, {{170, 0.08f, 1.0f}, {390, 0.05f, 0.5f}}, 3.0f, 1500.0f);
    MixInto(out, box, 0, 0.8f);
    Mono crinkle = Grains(rng, R, 0.1f, 600.0f, 3000.0f, 7000.0f, Curve{{0.0f, 0.3f}, {0.1f, 0.0f}}, 0.002f);
    MixInto(out, crinkle, 0);
    return MonoSound(out);
}

Sound ElevatorNoise(Rng& rng) {
    size_t n = Samples(3.5f, R);
    Mono hum(n);
    Osc h1, h2, h3, h4, whine, wobble;
    Noise noise(rng.Fork());
    Svf rumble;
    rumble.Set(250.0f, 0.7f, R);
    for (size_t i = 0; i < n; ++i) {
        // One wobble scales all the hum's harmonics, so they stay exact multiples while the pitch
        // drifts by 0.4%: the 100 Hz tone moves between 99.6 and 100.4 Hz.
        float w = 1.0f + 0.004f * wobble.Sin(0.7f, R);
        float x = h1.Sin(100.0f * w, R) * 0.5f + h2.Sin(200.0f * w, R) * 0.3f + h3.Sin(300.0f * w, R) * 0.2f +
                  h4.Sin(400.0f * w, R) * 0.1f;
        x += whine.Sin(720.0f * w + 4.0f * noise.White(), R) * 0.06f;
        x += rumble.Low(noise.Brown()) * 0.6f;
        hum[i] = x;
    }
    Mono out = MakeLoop(hum, Samples(0.5f, R));
    // The cable passes its guides at a steady pace: ticks laid on the loop itself.
    for (int k = 0; k < 6; ++k) {
        // Laid on after MakeLoop so that joining the ends can't blur or double a tick. They run
        // from 0.25 to 2.75 s, and the pace holds across the seam only while the loop lasts 3 s;
        // change its length and the count or spacing must follow.
        Mono tick = Strike(rng, 0.08f, {{1400, 0.05f, 1.0f}, {2900, 0.03f, 0.5f}}, 1.0f, 6000.0f);
        MixWrapped(out, tick, Samples(0.25f + 0.5f * static_cast<float>(k), R), 0.25f);
    }
    return MonoSound(out);
}

}  // namespace synth
