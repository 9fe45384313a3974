/*
 * Turns a style into a finished stereo piece in two stages: Composer writes lists of notes and
 * drum hits timed in beats, then Piece renders each entry to samples and mixes it in. Compose has
 * to run before the lists and the total length are read. Both stages draw from the same Rng, so
 * adding, removing or reordering a draw changes what comes after it. Dry sound goes straight to
 * the two channels, while a mono send collects what feeds a single reverb, added at the end.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>

#include "Blocks.h"
#include "Curve.h"
#include "Filter.h"
#include "Noise.h"
#include "Osc.h"
#include "Reverb.h"

namespace synth {

namespace {

// Equal temperament around A at note 69: 69 gives 440 Hz and 81, twelve semitones up, gives 880.
float Hz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// Semitones above the tonic for each scale degree. Step() divides by seven, so both tables need
// exactly seven entries.
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};

// Beat and length are in beats from the start of the piece; Piece() turns them into seconds. Pitch
// is a MIDI note number.
struct Note {
    float beat;
    float length;  // beats
    float midi;
    float velocity;
    Instrument instrument;
};

// A hit has no length because Drum() fixes the duration of each kind. Piece() also picks the pan
// from the kind, so a new kind needs both places changed.
struct Hit {
    float beat;
    int kind;  // 0 kick, 1 snare, 2 hat, 3 brush
    float velocity;
};

// Keeps references to the Rng and the style, so both must outlive it. The melody position carries
// over from one phrase to the next.
class Composer {
public:
    Composer(Rng& rng, const Style& style) : rng_(rng), s_(style), scale_(style.minor ? kMinor : kMajor) {}

    // The body never drops below eight bars, so a short request is exceeded: 12 bars give 4 + 8 +
    // 2 = 14. From 14 upwards the count is met exactly, and the held tonic follows it.
    void Compose(int bars) {
        int intro = 4, outro = 2;
        int body = std::max(8, bars - intro - outro);
        int bar = 0;
        for (int i = 0; i < intro; ++i, ++bar) Accompany(bar, ChordA(i), false);
        // Two sections of eight bars, A and B, in the pattern A A B A ...
        std::vector<float> motifA = Rhythm(), motifB = Rhythm();
        // Each section draws its rhythm and contour once and reuses them, which makes the tune
        // recognisable when it returns. A contour must have as many entries as its rhythm, since
        // Melody() indexes both with the same k.
        std::vector<int> contourA = Contour(motifA.size()), contourB = Contour(motifB.size());
        for (int i = 0; i < body; ++i, ++bar) {
            // Groups of eight bars numbered 0, 1 and 3 play A and number 2 plays B; then the
            // pattern repeats.
            int section = (i / 8) % 4 == 2 ? 1 : 0;
            int chord = section == 0 ? ChordA(i) : ChordB(i);
            Accompany(bar, chord, true);
            // A motif spans two bars, so the melody is started on even bars only and gets the
            // chords of both. The cadence at i % 8 == 6 covers the last two bars of an eight-bar
            // group.
            if (i % 2 == 0) {
                bool cadence = i % 8 == 6;
                Melody(bar, section == 0 ? motifA : motifB, section == 0 ? contourA : contourB, cadence,
                       section == 0 ? ChordA(i) : ChordB(i), section == 0 ? ChordA(i + 1) : ChordB(i + 1));
            }
        }
        for (int i = 0; i < outro; ++i, ++bar) Accompany(bar, 0, i == 0);
        // The last tonic, held.
        Chord(static_cast<float>(bar * s_.beats), static_cast<float>(s_.beats) * 1.5f, 0, Instrument::Pad,
              0.6f);
        Add({static_cast<float>(bar * s_.beats), static_cast<float>(s_.beats),
             static_cast<float>(s_.root - 24), 0.8f, Instrument::Bass});
        // Two bars are reserved after the outro: the held chord fills one and a half, the rest is
        // room for it to fade.
        totalBeats_ = static_cast<float>((bar + 2) * s_.beats);
    }

    // Entries are in the order they were composed, not sorted by beat. Piece() places each by its
    // own time, so it needs no sorting.
    std::vector<Note> notes;
    std::vector<Hit> hits;
    float totalBeats_ = 0.0f;

private:
    // The chord list repeats as often as needed. It must not be empty, because its size is the
    // divisor.
    int ChordA(int i) const { return s_.chordsA[static_cast<size_t>(i) % s_.chordsA.size()]; }
    int ChordB(int i) const { return s_.chordsB[static_cast<size_t>(i) % s_.chordsB.size()]; }

    // The MIDI note of scale step `step` (0 = tonic, 7 = the octave above).
    float Step(int step) const {
        // Floor, not integer division, keeps steps below the tonic right: step -1 gives octave -1
        // and degree 6, the seventh just under the tonic, and never a negative index.
        int octave = static_cast<int>(std::floor(static_cast<float>(step) / 7.0f));
        int degree = step - octave * 7;
        return static_cast<float>(s_.root + octave * 12 + scale_[static_cast<size_t>(degree)]);
    }

    void Add(Note n) {
        n.velocity *= rng_.Range(0.85f, 1.0f);
        notes.push_back(n);
    }

    // Stacks every other scale step from the chord's degree: 0, 2, 4, plus 6 when the style asks
    // for sevenths.
    void Chord(float beat, float length, int degree, Instrument inst, float velocity) {
        int tones = s_.sevenths ? 4 : 3;
        for (int k = 0; k < tones; ++k) {
            // Voiced in the octave below the tonic's middle register.
            float midi = Step(degree + 2 * k) - 12.0f;
            // Notes more than four semitones above the root drop an octave, which inverts the
            // chord and keeps neighbouring chords close. In major with root 62, degree 6 gives 61,
            // 64 and 67; the limit is 66, so 67 becomes 55.
            if (midi > static_cast<float>(s_.root + 4))
                midi -= 12.0f;
            // Each tone starts a hundredth of a beat after the one before, a very light strum.
            Add({beat + 0.01f * static_cast<float>(k), length, midi, velocity, inst});
        }
    }

    // Only positions on the half beat are delayed; the tolerance absorbs float rounding. With a
    // swing of 0.1, beat 2.5 moves to 2.6 while 1.75 stays put.
    float Swung(float beat) const {
        float frac = beat - std::floor(beat);
        return std::fabs(frac - 0.5f) < 1e-3f ? beat + s_.swing : beat;
    }

    void Accompany(int bar, int degree, bool drums) {
        float b0 = static_cast<float>(bar * s_.beats);
        float barLen = static_cast<float>(s_.beats);
        if (s_.pad)
            Chord(b0, barLen, degree, Instrument::Pad, 0.5f);
        // Bass: the root on the one, the fifth later, an approach now and then.
        float root = Step(degree) - 24.0f;
        // Lifts roots that would lie too low, which takes a negative degree: in major, degree -4
        // lands 31 semitones under the tonic and is raised to 19 under.
        if (root < static_cast<float>(s_.root - 30))
            root += 12.0f;
        if (s_.beats == 3) {
            Add({b0, 1.0f, root, 0.9f, Instrument::Bass});
            if (rng_.Chance(0.3f))
                Add({b0 + 2.0f, 1.0f, Step(degree + 4) - 24.0f, 0.6f, Instrument::Bass});
        } else if (s_.swing > 0.0f) {
            // A walking line, one note per beat: root, third, fifth, sixth of the chord. This
            // branch and the next write four-beat patterns, so any metre other than three is
            // treated as four.
            float walk[] = {root, Step(degree + 2) - 24.0f, Step(degree + 4) - 24.0f,
                            Step(degree + 5) - 24.0f};
            for (int k = 0; k < 4; ++k)
                Add({b0 + static_cast<float>(k), 0.9f, walk[k], k == 0 ? 0.9f : 0.7f, Instrument::Bass});
        } else {
            Add({b0, 1.5f, root, 0.9f, Instrument::Bass});
            Add({b0 + 2.0f, 1.0f, Step(degree + 4) - 24.0f, 0.7f, Instrument::Bass});
            // Sometimes a short root an octave up leads into the next bar from the last off-beat.
            if (rng_.Chance(0.4f))
                Add({Swung(b0 + 3.5f), 0.5f, root + 12.0f, 0.6f, Instrument::Bass});
        }
        // Comp.
        if (s_.arpeggio) {
            // Eighth notes going up and back down the chord. The six steps fit a bar of three
            // exactly; a bar of four plays eight notes and so begins the figure again for the last
            // two.
            int tones[] = {0, 2, 4, 7, 4, 2};
            for (int k = 0; k < s_.beats * 2; ++k)
                Add({Swung(b0 + 0.5f * static_cast<float>(k)), 0.6f, Step(degree + tones[k % 6]) - 12.0f,
                     0.55f, s_.comp});
        } else if (s_.beats == 3) {
            Chord(b0 + 1.0f, 0.9f, degree, s_.comp, 0.5f);
            Chord(b0 + 2.0f, 0.9f, degree, s_.comp, 0.45f);
        } else {
            Chord(b0, 1.4f, degree, s_.comp, 0.55f);
            Chord(Swung(b0 + 2.5f), 1.0f, degree, s_.comp, 0.45f);
        }
        if (drums)
            Groove(b0);
    }

    // The method shares its name with the enum. The case labels still reach the enum because
    // lookup of a name before :: ignores functions.
    void Groove(float b0) {
        switch (s_.groove) {
            case Groove::None:
                return;
            case Groove::Waltz:
                hits.push_back({b0, 0, 0.7f});
                hits.push_back({b0 + 1.0f, 3, 0.5f});
                hits.push_back({b0 + 2.0f, 3, 0.45f});
                return;
            // Beats two and four get the louder stroke, 0.7 against 0.4, as a backbeat.
            case Groove::Brush:
                for (int k = 0; k < s_.beats; ++k)
                    hits.push_back({b0 + static_cast<float>(k), 3, k % 2 ? 0.7f : 0.4f});
                hits.push_back({b0, 0, 0.5f});
                return;
            case Groove::Lofi:
                hits.push_back({b0, 0, 1.0f});
                hits.push_back({Swung(b0 + 2.5f), 0, 0.8f});
                if (rng_.Chance(0.3f))
                    hits.push_back({b0 + 1.75f, 0, 0.5f});
                hits.push_back({b0 + 1.0f, 1, 0.8f});
                hits.push_back({b0 + 3.0f, 1, 0.85f});
                for (int k = 0; k < 8; ++k)
                    hits.push_back({Swung(b0 + 0.5f * static_cast<float>(k)), 2, k % 2 ? 0.35f : 0.6f});
                return;
        }
    }

    // Durations (beats) of a two-bar melodic figure; negative values are rests.
    std::vector<float> Rhythm() {
        // The absolute lengths in each cell add up to exactly one bar, for instance -1, 1, 0.5,
        // 1.5 to four beats. New cells must do the same, since Melody() finds its place by adding
        // them up.
        static const std::vector<std::vector<float>> four = {{1, 1, 1, 1},       {1.5f, 0.5f, 1, 1},
                                                             {0.5f, 0.5f, 1, 2}, {2, 1, 1},
                                                             {1, 0.5f, 0.5f, 2}, {-1, 1, 0.5f, 1.5f}};
        static const std::vector<std::vector<float>> three = {
            {1, 1, 1}, {2, 1}, {1.5f, 0.5f, 1}, {-1, 1, 1}, {1, 0.5f, 0.5f, 1}};
        const auto& cells = s_.beats == 3 ? three : four;
        std::vector<float> out = cells[static_cast<size_t>(rng_.Below(static_cast<int>(cells.size())))];
        // The second bar ends on something longer, a breath.
        out.push_back(static_cast<float>(s_.beats) * 0.5f);
        out.push_back(static_cast<float>(s_.beats) * 0.5f);
        // Half the time the two closing halves merge into one note of a whole bar. The sum stays
        // the same but the number of notes shrinks, so the contour has to be made afterwards.
        if (rng_.Chance(0.5f)) {
            out[out.size() - 2] = static_cast<float>(s_.beats);
            out.pop_back();
        }
        return out;
    }

    std::vector<int> Contour(size_t n) {
        std::vector<int> c(n);
        for (auto& v : c) v = rng_.Below(5) - 2;
        return c;
    }

    // Snaps a scale step to the nearest tone of chord `degree`.
    int NearestChordTone(int step, int degree) const {
        int best = step, bestDist = 99;
        for (int d = -3; d <= 3; ++d) {
            // Scale steps above the chord's root, wrapped to 0..6; the second modulo handles
            // negative differences. Root, third and fifth count as chord tones, and the search
            // span of three always reaches one. On a tie the lower wins, as offsets rise and the
            // comparison is strict: step 8 over degree 0 becomes 7, not 9.
            int rel = ((step + d - degree) % 7 + 7) % 7;
            if ((rel == 0 || rel == 2 || rel == 4) && std::abs(d) < bestDist) {
                best = step + d;
                bestDist = std::abs(d);
            }
        }
        return best;
    }

    void Melody(int bar, const std::vector<float>& rhythm, const std::vector<int>& contour, bool cadence,
                int chord1, int chord2) {
        float beat = static_cast<float>(bar * s_.beats);
        float barEnd = beat + static_cast<float>(s_.beats);
        for (size_t k = 0; k < rhythm.size(); ++k) {
            float len = std::fabs(rhythm[k]);
            // The chord is chosen from the position before swing, so a delayed note still belongs
            // to the bar it was written in.
            int chord = beat < barEnd - 1e-3f ? chord1 : chord2;
            bool strong = std::fabs(beat - std::round(beat)) < 1e-3f;
            int step = melodyStep_ + contour[k];
            // Notes on whole beats snap to the chord, while those in between may be passing tones.
            if (strong)
                step = NearestChordTone(step, chord);
            // Clamping after the snap gives the range the last word, and stops the relative steps
            // from drifting ever higher or lower.
            step = std::clamp(step, 5, 15);
            bool last = k + 1 == rhythm.size();
            // A cadence ends on step 7, the tonic an octave up, whatever the contour says.
            if (last && cadence)
                step = NearestChordTone(7, 0);
            // Stored for rests too, so a silent entry still moves the line for the next note.
            melodyStep_ = step;
            if (rhythm[k] > 0.0f)
                Add({Swung(beat), len * 0.95f, Step(step), 0.8f, s_.melody});
            beat += len;
        }
    }

    Rng& rng_;
    const Style& s_;
    const std::vector<int>& scale_;
    // Starts on the third above the upper tonic, near the middle of the 5 to 15 range.
    int melodyStep_ = 9;
};

Mono Drum(Rng& rng, int kind, float velocity, int rate) {
    switch (kind) {
        case 0: {
            Mono k = Thump(rate, 120.0f, 48.0f, 0.03f, 0.22f, 0.5f);
            Scale(k, velocity);
            return k;
        }
        case 1: {
            Mono s = FilteredNoise(rng, rate, 0.25f, NoiseColor::White, Pass::Band, 1800.0f, 0.7f,
                                   Curve{{0.0f, velocity}, {0.18f, 0.0f}});
            Mono body = Thump(rate, 200.0f, 180.0f, 0.01f, 0.05f, 0.2f);
            // The noise already has velocity in its envelope, so the tonal body must be scaled
            // separately to keep the balance.
            MixInto(s, body, 0, 0.4f * velocity);
            return s;
        }
        case 2:
            return FilteredNoise(rng, rate, 0.06f, NoiseColor::White, Pass::High, 6000.0f, 0.7f,
                                 Curve{{0.0f, 0.5f * velocity}, {0.05f, 0.0f}});
        default:
            return FilteredNoise(rng, rate, 0.22f, NoiseColor::White, Pass::Band, 3500.0f, 0.6f,
                                 Curve{{0.0f, 0.0f}, {0.03f, 0.35f * velocity}, {0.22f, 0.0f}});
    }
}

// The send is multiplied by the gain in Piece(), so it is a share of the instrument's own level.
struct Mix {
    float gain;
    float pan;
    float send;
};

Mix MixFor(Instrument i) {
    switch (i) {
        case Instrument::EPiano:
            return {0.5f, -0.25f, 0.3f};
        case Instrument::Pluck:
            return {0.45f, 0.3f, 0.25f};
        case Instrument::Bass:
            return {0.8f, 0.0f, 0.05f};
        case Instrument::Pad:
            return {0.22f, 0.0f, 0.5f};
        case Instrument::Lead:
            return {0.45f, 0.1f, 0.35f};
        case Instrument::Organ:
            return {0.28f, -0.1f, 0.3f};
        case Instrument::Bell:
            return {0.35f, 0.2f, 0.5f};
    }
    return {0.5f, 0.0f, 0.2f};
}

}  // namespace

// Length is in seconds here, unlike in Note. The buffer holds the length plus a release that
// depends on the instrument.
Mono PlayNote(Rng& rng, Instrument instrument, float midi, float length, float velocity, int rate) {
    float hz = Hz(midi);
    float release = instrument == Instrument::Pad ? 1.0f : instrument == Instrument::Bell ? 1.5f : 0.25f;
    float seconds = length + release;
    size_t n = Samples(seconds, rate);
    Mono out(n, 0.0f);
    // Full level while held, then a straight line to zero: with a length of 1 and a release of
    // 0.25, t = 1.125 gives 0.5.
    auto gate = [&](float t) { return t < length ? 1.0f : std::max(0.0f, 1.0f - (t - length) / release); };
    switch (instrument) {
        case Instrument::EPiano: {
            Osc mod, tine;
            double phase = 0.0;
            for (size_t i = 0; i < n; ++i) {
                float t = static_cast<float>(i) / rate;
                float index = 1.4f * std::exp(-t / 0.4f) + 0.15f;
                // The modulator runs at the note's own frequency, so the sidebands fall on its
                // harmonics and the tone stays in tune.
                phase += (hz + index * hz * mod.Sin(hz, rate)) / rate;
                float v = Sine(phase) + 0.15f * tine.Sin(hz * 14.0f, rate) * std::exp(-t / 0.03f);
                out[i] = v * Strike(t, 0.003f, 1.1f) * gate(t);
            }
            break;
        }
        case Instrument::Pluck: {
            // Karplus–Strong: a noise burst circulating in a damped delay line.
            size_t d = std::max<size_t>(static_cast<size_t>(static_cast<float>(rate) / hz), 2);
            // The line holds about one period: at 44100 Hz a 440 Hz note gets 100 samples. The
            // minimum of two keeps the two neighbours read below distinct.
            std::vector<float> line(d);
            OnePole lp;
            lp.Set(3000.0f, rate);
            for (auto& v : line) v = lp.Low(rng.Bipolar());
            size_t p = 0;
            for (size_t i = 0; i < n; ++i) {
                float t = static_cast<float>(i) / rate;
                float a = line[p], b = line[(p + 1) % d];
                // Averaging neighbours wears down high harmonics first. The weights add up to
                // 0.997, below one, so the loop always loses energy and cannot grow.
                line[p] = 0.4985f * (a + b);
                p = (p + 1) % d;
                out[i] = a * gate(t) * 1.5f;
            }
            break;
        }
        case Instrument::Bass: {
            Osc sine, saw;
            OnePole lp;
            lp.Set(500.0f, rate);
            for (size_t i = 0; i < n; ++i) {
                float t = static_cast<float>(i) / rate;
                float v = sine.Sin(hz, rate) * 0.8f + lp.Low(saw.Saw(hz, rate)) * 0.5f;
                out[i] = v * Strike(t, 0.006f, 0.9f) * gate(t);
            }
            break;
        }
        case Instrument::Pad: {
            Osc a, b, c;
            Svf lp;
            lp.Set(1300.0f, 0.8f, rate);
            for (size_t i = 0; i < n; ++i) {
                float t = static_cast<float>(i) / rate;
                // The two saws sit 0.4% either side of the pitch and beat slowly, about 1.8 times
                // a second at 220 Hz; the third adds the octave below.
                float v = a.Saw(hz * 0.996f, rate) + b.Saw(hz * 1.004f, rate) + 0.5f * c.Saw(hz * 0.5f, rate);
                out[i] = lp.Low(v) * 0.4f * std::min(1.0f, t / 0.6f) * gate(t);
            }
            break;
        }
        case Instrument::Lead: {
            Osc osc, vib;
            Noise breath(rng.Fork());
            for (size_t i = 0; i < n; ++i) {
                float t = static_cast<float>(i) / rate;
                // Vibrato grows in over 0.3 s to 0.6% of the pitch, so short notes stay nearly
                // straight.
                float depth = std::min(1.0f, t / 0.3f) * 0.006f;
                float f = hz * (1.0f + depth * vib.Sin(5.2f, rate));
                float v = osc.Triangle(f, rate) * 0.7f + Sine(osc.phase()) * 0.4f + breath.White() * 0.03f;
                out[i] = v * std::min(1.0f, t / 0.04f) * gate(t);
            }
            break;
        }
        case Instrument::Organ: {
            Osc h1, h2, h3, h4;
            for (size_t i = 0; i < n; ++i) {
                float t = static_cast<float>(i) / rate;
                // The four weights add up to 2, so the factor 0.5 below keeps the sum within one.
                float v = h1.Sin(hz, rate) + 0.5f * h2.Sin(hz * 2.0f, rate) + 0.3f * h3.Sin(hz * 3.0f, rate) +
                          0.2f * h4.Sin(hz * 4.0f, rate);
                out[i] = v * 0.5f * std::min(1.0f, t / 0.02f) * gate(t);
            }
            break;
        }
        case Instrument::Bell: {
            Osc mod;
            double phase = 0.0;
            for (size_t i = 0; i < n; ++i) {
                float t = static_cast<float>(i) / rate;
                float index = 2.0f * std::exp(-t / 0.3f);
                phase += (hz + index * hz * 3.5f * mod.Sin(hz * 3.5f, rate)) / rate;
                // No gate here: the strike's own decay shapes the bell, and a longer note only
                // extends the buffer.
                out[i] = Sine(phase) * Strike(t, 0.002f, 0.9f);
            }
            break;
        }
    }
    for (float& v : out) v *= velocity;
    return out;
}

Sound Piece(Rng& rng, const Style& style, float seconds, int rate) {
    float beat = 60.0f / style.bpm;
    // Whole bars that fit: 60 s at 90 bpm in four is 22.5 bars, cut to 22.
    int bars = std::max(14, static_cast<int>(seconds / (beat * static_cast<float>(style.beats))));
    Composer composer(rng, style);
    // Two bars are held back because Compose() adds two for the ending: 22 becomes 20 composed
    // bars and a total of 88 beats.
    composer.Compose(bars - 2);
    // The two extra seconds leave space for releases and reverb.
    size_t n = Samples(composer.totalBeats_ * beat + 2.0f, rate);
    Mono left(n, 0.0f), right(n, 0.0f), send(n, 0.0f);
    for (const auto& note : composer.notes) {
        Mono m = PlayNote(rng, note.instrument, note.midi, note.length * beat, note.velocity, rate);
        Mix mix = MixFor(note.instrument);
        // Notes start up to 6 ms late at random; drums below stay on the grid.
        size_t at = Samples(note.beat * beat + rng.Range(0.0f, 0.006f), rate);
        MixPanned(left, right, m, at, mix.gain, mix.pan, false);
        MixInto(send, m, at, mix.send * mix.gain);
    }
    for (const auto& hit : composer.hits) {
        Mono d = Drum(rng, hit.kind, hit.velocity, rate);
        size_t at = Samples(hit.beat * beat, rate);
        float pan = hit.kind == 2 ? 0.35f : hit.kind == 3 ? -0.2f : 0.0f;
        MixPanned(left, right, d, at, 0.5f, pan, false);
        MixInto(send, d, at, 0.05f);
    }
    Reverb reverb(rate, 0.7f, 0.5f);
    // Brings the channels to one length that also covers the send, so the loop can index both.
    left.resize(std::max(left.size(), send.size()), 0.0f);
    right.resize(left.size(), 0.0f);
    for (size_t i = 0; i < left.size(); ++i) {
        float wl, wr;
        reverb.Process(i < send.size() ? send[i] : 0.0f, wl, wr);
        left[i] += wl;
        right[i] += wr;
    }
    // The left channel alone decides where the piece ends, and the right is cut to match. Encoding
    // later reads both channels using the left one's length.
    TrimTail(left, 1e-4f, Samples(0.2f, rate));
    right.resize(left.size());
    return StereoSound(std::move(left), std::move(right), rate);
}

}  // namespace synth
