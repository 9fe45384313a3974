// The last radio station: its interference, its endless broadcast, and the
// songs of the music player.

#include <cmath>

#include "Blocks.h"
#include "Filter.h"
#include "Music.h"
#include "Noise.h"
#include "Osc.h"
#include "Recipes.h"

namespace synth {

namespace {
constexpr int R = kLongRate;

// Averaging, rather than adding, keeps the mix no louder than the louder side. The right channel
// is read at the left's indices, so a stereo sound needs `right` at least as long as `left`;
// StereoSound pads both to one length.
Mono Downmix(const Sound& s) {
    Mono m = s.left;
    if (s.stereo())
        for (size_t i = 0; i < m.size(); ++i) m[i] = 0.5f * (m[i] + s.right[i]);
    return m;
}

// The station's call sign: a bell arpeggio over a soft organ chord.
Mono Jingle(Rng& rng) {
    Mono out;
    float notes[] = {72, 76, 79, 84};
    // Starts fall 0.22 s apart, the last at 0.66 s. MixInto adds instead of overwriting, so a bell
    // that still rings carries on under the next one.
    for (int k = 0; k < 4; ++k)
        MixInto(out, PlayNote(rng, Instrument::Bell, notes[k], 0.3f, 0.6f, R),
                Samples(0.22f * static_cast<float>(k), R));
    // The same C major chord as the bells, an octave below their first three notes.
    for (float midi : {60.0f, 64.0f, 67.0f})
        MixInto(out, PlayNote(rng, Instrument::Organ, midi, 1.8f, 0.25f, R), Samples(0.1f, R));
    return out;
}

// What a small speaker and a long way through the air do to music.
void RadioVoice(Rng& rng, Mono& m) {
    // The order matters: the band is narrowed before saturation, so the distortion works on what
    // the small speaker would pass. Crackle is mixed in last and is neither filtered nor
    // saturated.
    HighPass(m, 180.0f, R);
    LowPass(m, 4500.0f, R);
    PeakEq(m, 1500.0f, 0.8f, 3.0f, R);
    Saturate(m, 1.6f);
    Mono crackle = Grains(rng, R, static_cast<float>(m.size()) / R, 3.0f, 1500.0f, 6000.0f, 0.05f, 0.002f);
    MixInto(m, crackle, 0);
}

// A presenter between the records: syllables of a low voice through vowel
// formants, words apart, the pitch falling towards the end of each phrase.
Mono Announcer(Rng& rng, float seconds) {
    struct Vowel {
        float f1, f2, f3;
    };
    constexpr Vowel vowels[] = {{730, 1090, 2440}, {530, 1840, 2480}, {390, 1990, 2550},
                                {570, 840, 2410},  {440, 1020, 2240}, {660, 1720, 2410}};
    Mono out;
    float t = 0.0f;
    // No word starts in the last 0.6 s, yet one may still overrun: three syllables of at most 0.24
    // s plus 0.03 s gaps take 0.81 s, up to 0.21 s past the end. The resize below cuts that off.
    while (t < seconds - 0.6f) {
        const int syllables = 1 + static_cast<int>(rng.Uniform() * 3.0f);
        for (int k = 0; k < syllables; ++k) {
            // Uniform stays below 1, so the factor 5.99 truncates to an index from 0 to 5, the
            // bounds of the six-vowel table.
            const Vowel& a = vowels[static_cast<size_t>(rng.Uniform() * 5.99f)];
            const Vowel& b = vowels[static_cast<size_t>(rng.Uniform() * 5.99f)];
            const float len = rng.Range(0.11f, 0.24f);
            const float phrase = t / seconds;
            // `phrase` measures progress through the whole announcement, not through one word. The
            // base pitch therefore sinks from 118 Hz towards 96 Hz, passing 107 Hz halfway, before
            // the random offset of each syllable.
            const float hz = 118.0f - 22.0f * phrase + rng.Range(-6.0f, 10.0f);
            VoiceShape v;
            v.pitch = Curve{{0.0f, hz * 1.04f}, {len, hz * 0.95f}};
            // The shortest syllable, 0.11 s, puts the third point at 0.07 s, still after the 0.025
            // s attack. A much shorter `len` would put the points out of order.
            v.amp = Curve{{0.0f, 0.0f}, {0.025f, 1.0f}, {len - 0.04f, 0.8f}, {len, 0.0f}};
            // Each formant slides from vowel a to vowel b within the syllable; when both draws
            // pick the same vowel it stays put.
            v.f1 = Curve{{0.0f, a.f1}, {len, b.f1}};
            v.f2 = Curve{{0.0f, a.f2}, {len, b.f2}};
            v.f3 = Curve{{0.0f, a.f3}, {len, b.f3}};
            v.breath = 0.15f;
            v.jitter = 0.02f;
            MixInto(out, Voice(rng, R, len, v), Samples(t, R), 0.6f);
            t += len + rng.Range(0.0f, 0.03f);
        }
        t += rng.Range(0.08f, 0.3f);
    }
    // Cuts an overrun or pads with silence, so the result has exactly the requested length and the
    // caller can append the record right behind it.
    out.resize(Samples(seconds, R), 0.0f);
    return out;
}

// Works on its own copy of the style, so the programme's entry keeps its key and tempo.
Style Transposed(Style s, int semitones, float bpmFactor) {
    s.root += semitones;
    s.bpm *= bpmFactor;
    return s;
}

// The order of the returned list is the order of play in each round.
std::vector<Style> BroadcastProgramme() {
    Style waltz;
    waltz.bpm = 96;
    waltz.beats = 3;
    waltz.root = 62;
    waltz.minor = true;
    waltz.chordsA = {0, 3, 6, 2};
    waltz.chordsB = {5, 3, 4, 4};
    waltz.groove = Groove::Waltz;

    Style shuffle;
    shuffle.bpm = 112;
    shuffle.root = 65;
    shuffle.comp = Instrument::Pluck;
    shuffle.chordsA = {0, 5, 1, 4};
    shuffle.chordsB = {3, 3, 0, 4};
    shuffle.groove = Groove::Brush;
    shuffle.swing = 0.17f;
    shuffle.sevenths = true;

    Style ember;
    ember.bpm = 72;
    ember.root = 57;
    ember.minor = true;
    ember.pad = true;
    ember.melody = Instrument::EPiano;
    ember.comp = Instrument::Pad;
    ember.chordsA = {0, 5, 2, 6};
    ember.chordsB = {3, 0, 4, 4};

    Style orchard;
    orchard.bpm = 120;
    orchard.root = 67;
    orchard.comp = Instrument::Pluck;
    orchard.arpeggio = true;
    orchard.pad = true;
    orchard.groove = Groove::Lofi;
    orchard.chordsA = {0, 4, 5, 3};
    orchard.chordsB = {3, 4, 0, 0};

    Style nightBus;
    nightBus.bpm = 84;
    nightBus.root = 60;
    nightBus.minor = true;
    nightBus.sevenths = true;
    nightBus.melody = Instrument::Bell;
    nightBus.groove = Groove::Lofi;
    nightBus.swing = 0.1f;
    nightBus.chordsA = {0, 3, 5, 4};
    nightBus.chordsB = {5, 6, 0, 0};
    return {waltz, shuffle, ember, orchard, nightBus};
}

}  // namespace

Sound RadioInterference1(Rng& rng) {
    // AM static: hiss that flutters, crackles and hums.
    size_t n = Samples(4.5f, R);
    // Fork takes a single draw from `rng`, and the loop then uses the forked generator. Changing
    // the loop's length or its draws thus leaves the crackle below with the same random sequence.
    Noise noise(rng.Fork());
    Svf band;
    band.Set(2500.0f, 0.5f, R);
    OnePole flutter;
    flutter.Set(12.0f, R);
    Osc hum;
    Mono out(n);
    for (size_t i = 0; i < n; ++i) {
        // The 12 Hz low-pass leaves little of the per-sample random values, hence the factor 4.
        // The clamp keeps the hiss from dropping out entirely or flipping sign.
        float f = 0.55f + 4.0f * flutter.Low(noise.rng().Bipolar());
        out[i] = band.Band(noise.White()) * std::clamp(f, 0.1f, 1.2f) + hum.Sin(100.0f, R) * 0.04f;
    }
    Mono crackle = Grains(rng, R, 4.5f, 200.0f, 1000.0f, 6000.0f, 0.5f, 0.002f);
    MixInto(out, crackle, 0);
    // The half-second fold turns 4.5 s of material into a 4 s loop.
    return MonoSound(MakeLoop(out, Samples(0.5f, R)), R);
}

Sound RadioInterference2(Rng& rng) {
    // A heterodyne whistle wandering over the dial, chopped by digital bursts.
    size_t n = Samples(4.5f, R);
    Noise noise(rng.Fork());
    OnePole wander, gate;
    wander.Set(0.8f, R);
    gate.Set(40.0f, R);
    Osc whistle, warble;
    Mono out(n);
    float chop = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        float w = wander.Low(noise.rng().Bipolar() * 30.0f);
        // The exponential makes equal moves up and down equal musical intervals: at the clamp's
        // limits the whistle sits near 610 Hz or 3690 Hz around its 1500 Hz centre. The warble
        // adds 2% vibrato at 7 Hz.
        float hz =
            1500.0f * std::exp(0.9f * std::clamp(w, -1.0f, 1.0f)) * (1.0f + 0.02f * warble.Sin(7.0f, R));
        // 441 samples at 22050 Hz are 20 ms, so the burst is switched on or off anew 50 times a
        // second, on in 45% of the draws.
        if (i % 441 == 0)
            chop = noise.rng().Chance(0.45f) ? 1.0f : 0.0f;
        // Rounds the hard 0/1 steps of `chop`, which would otherwise click.
        float g = gate.Low(chop);
        out[i] = whistle.Sin(hz, R) * 0.35f + noise.White() * 0.5f * g;
    }
    return MonoSound(MakeLoop(out, Samples(0.5f, R)), R);
}

Sound RadioBroadcast(Rng& rng) {
    // Ten records in two rounds of five (the second in other keys and tempi),
    // each announced, with the call sign at the top of every round.
    Mono programme;
    const std::vector<Style> styles = BroadcastProgramme();
    for (int round = 0; round < 2; ++round) {
        // Passing the current size as the position appends; the programme grows piece by piece
        // this way.
        MixInto(programme, Jingle(rng), programme.size(), 0.8f);
        for (const Style& base : styles) {
            // In the second round the shift is 5 % 7 - 2 = 3 semitones up, with the tempo at 94%:
            // the 120 bpm style plays at 112.8.
            const Style style = round == 0 ? base : Transposed(base, (round * 5) % 7 - 2, 0.94f);
            MixInto(programme, Announcer(rng, rng.Range(4.0f, 6.0f)), programme.size(), 0.9f);
            Mono piece = Downmix(Piece(rng, style, 54.0f, R));
            FadeOut(piece, Samples(1.5f, R));
            MixInto(programme, piece, programme.size() + Samples(0.3f, R));
        }
    }
    // Treats the finished programme in one pass, so call sign, presenter and records share one
    // speaker. It comes before MakeLoop so that the cross-fade also covers the crackle.
    RadioVoice(rng, programme);
    return MonoSound(MakeLoop(programme, Samples(2.0f, R)), R);
}

Sound DoorMusic(Rng& rng) {
    // A club tune heard through a door: a steady four-on-the-floor groove,
    // made to loop seamlessly.
    Style s;
    s.bpm = 118;
    s.root = 57;
    s.minor = true;
    s.pad = true;
    s.arpeggio = true;
    s.comp = Instrument::Pluck;
    s.groove = Groove::Lofi;
    s.chordsA = {0, 5, 3, 4};
    s.chordsB = {5, 3, 0, 4};
    Sound piece = Piece(rng, s, 98.0f, R);
    // MakeLoop handles one channel, so the piece is folded to mono first.
    Mono m = Downmix(piece);
    return MonoSound(MakeLoop(m, Samples(2.0f, R)), R);
}

// The player's songs are returned just as Piece renders them: no radio colouring, downmix or loop,
// unlike the broadcast.
Sound SongAshesOnTheGreen(Rng& rng) {
    Style s;
    s.bpm = 86;
    s.root = 64;
    s.minor = true;
    s.sevenths = true;
    s.groove = Groove::Lofi;
    s.swing = 0.12f;
    s.chordsA = {0, 3, 6, 5};
    s.chordsB = {5, 3, 4, 4};
    return Piece(rng, s, 70.0f, R);
}

Sound SongJetPackLullaby(Rng& rng) {
    Style s;
    s.bpm = 72;
    s.beats = 3;
    s.root = 65;
    s.comp = Instrument::Pluck;
    s.arpeggio = true;
    s.pad = true;
    s.melody = Instrument::Bell;
    s.chordsA = {0, 5, 3, 4};
    s.chordsB = {3, 4, 2, 5};
    return Piece(rng, s, 65.0f, R);
}

Sound SongLastStationWaltz(Rng& rng) {
    Style s;
    s.bpm = 108;
    s.beats = 3;
    s.root = 58;
    s.comp = Instrument::Organ;
    s.groove = Groove::Waltz;
    s.chordsA = {0, 4, 4, 0};
    s.chordsB = {3, 0, 4, 0};
    return Piece(rng, s, 70.0f, R);
}

}  // namespace synth
