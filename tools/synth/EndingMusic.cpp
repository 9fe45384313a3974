// The closing theme of the ending: it starts as the golfer passes the last
// bend of the forest path and carries the walk, the night and the closing
// lines. Slow, warm and in a major key; bells over a pad and a plucked
// accompaniment, fading out at its end.

#include "Blocks.h"
#include "Music.h"
#include "Recipes.h"

namespace synth {

Sound EndingTheme(Rng& rng) {
    Style s;
    s.bpm = 66;
    s.beats = 3;
    s.root = 62;  // D major
    s.minor = false;
    s.pad = true;
    s.arpeggio = true;
    s.comp = Instrument::Pluck;
    s.melody = Instrument::Bell;
    s.chordsA = {0, 4, 5, 3};
    s.chordsB = {3, 0, 4, 4};
    return Piece(rng, s, 120.0f, kLongRate);
}

}  // namespace synth
