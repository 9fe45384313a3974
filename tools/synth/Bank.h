#pragma once

#include <string>
#include <vector>

#include "Rng.h"
#include "Sound.h"

namespace synth {

// One clip of the bank: its name (file stem and clip name), what it is, and
// the recipe that renders it.
struct Recipe {
    std::string name;
    // "sound" (one per SoundType, in enumeration order), "ambience", "atmos",
    // "interference", "broadcast" or "song".
    std::string group;
    std::string description;
    bool loop = false;
    // Peak level in dBFS after normalising.
    float peakDb = -1.0f;
    Sound (*render)(Rng&) = nullptr;
};

// Every clip the game needs, in a fixed order.
const std::vector<Recipe>& Bank();

// Renders one clip: the recipe, then the shared finish (level, and for
// one-shots a trimmed tail and click-free edges).
Sound Render(const Recipe& recipe);

}  // namespace synth
