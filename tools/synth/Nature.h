#pragma once

#include "Rng.h"
#include "Sound.h"

namespace synth {

// Voices of the world outside, shared by effects and ambience beds.

// Wind: pink noise through a slowly wandering band-pass, in gusts.
Mono Wind(Rng& rng, int rate, float seconds, float centreHz, float gustiness);
// One crow's "kaaw": a harsh, rough voice falling in pitch.
Mono CrowCaw(Rng& rng, int rate);
// A songbird's phrase: whistled chirps and trills.
Mono BirdPhrase(Rng& rng, int rate);
// A dog's bark: a short growly "woof".
Mono DogBark(Rng& rng, int rate, float size);
// The rolling rumble after a lightning strike.
Mono ThunderRoll(Rng& rng, int rate, float seconds, float crack);
// Rain: many small drops over a hiss.
Mono Rain(Rng& rng, int rate, float seconds, float intensity);

}  // namespace synth
