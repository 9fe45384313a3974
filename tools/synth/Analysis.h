#pragma once

#include "Sound.h"

namespace synth {

// What a listener would check first, in numbers: level, noisiness, where the
// energy sits, and whether a loop's seam clicks.
struct ClipStats {
    float seconds = 0;
    float rmsDb = -120;
    float peakDb = -120;
    // Zero crossings per second (noise is high, low tones are low).
    float zeroCrossings = 0;
    // Spectral flatness 0..1: near 0 for a tone, towards 1 for white noise.
    float flatness = 0;
    float centroidHz = 0;
    // Share of energy below 250 Hz, 250–2000, 2000–6000 and above 6000.
    float bands[4] = {0, 0, 0, 0};
    // The step across a loop's seam over the 99th percentile of the steps
    // between neighbouring samples: at or below 1 the seam is like any other.
    float seam = 0;
};

ClipStats Analyse(const Sound& sound);

}  // namespace synth
