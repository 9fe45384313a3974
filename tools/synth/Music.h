#pragma once

#include <vector>

#include "Rng.h"
#include "Sound.h"

namespace synth {

// A small composer and band for the radio and the music player: a style
// (tempo, metre, key, chords, instruments, groove) becomes a piece with an
// intro, sections of melody over the chords and a closing cadence.

enum class Instrument { EPiano, Pluck, Bass, Pad, Lead, Organ, Bell };
enum class Groove { None, Brush, Lofi, Waltz };

struct Style {
    float bpm = 90.0f;
    int beats = 4;  // per bar
    int root = 62;  // MIDI note of the key's tonic
    bool minor = false;
    std::vector<int> chordsA = {0, 5, 3, 4};  // scale degree per bar
    std::vector<int> chordsB = {3, 4, 0, 5};
    Instrument comp = Instrument::EPiano;
    Instrument melody = Instrument::Lead;
    bool arpeggio = false;  // the comp plays broken chords
    bool pad = false;
    bool sevenths = false;
    Groove groove = Groove::None;
    float swing = 0.0f;  // delay of off-beat eighths, in beats
};

// About `seconds` of music at `rate`, in stereo.
Sound Piece(Rng& rng, const Style& style, float seconds, int rate);
// A struck or blown note of an instrument; `length` is the held part, the
// release rings on after it.
Mono PlayNote(Rng& rng, Instrument instrument, float midi, float length, float velocity, int rate);

}  // namespace synth
