// The opening film's music: first light over the burnt city, a slow piece in
// three on a pad, plucked chords and bells, as long as the film.

#include "Music.h"
#include "Recipes.h"

namespace synth {

Sound IntroTheme(Rng& rng) {
    Style s;
    // The composer's shortest piece (fourteen bars) in three at 80 lasts
    // about as long as the film.
    s.bpm = 80;
    s.beats = 3;
    s.root = 62;
    s.minor = true;
    s.pad = true;
    s.arpeggio = true;
    s.comp = Instrument::Pluck;
    s.melody = Instrument::Bell;
    s.chordsA = {0, 5, 2, 6};
    s.chordsB = {3, 5, 6, 6};
    return Piece(rng, s, 31.0f, kLongRate);
}

}  // namespace synth
