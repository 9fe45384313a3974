#pragma once

#include <vector>

#include "Curve.h"
#include "Rng.h"
#include "Sound.h"

namespace synth {

// The building blocks the recipes are written in. Times are seconds,
// frequencies Hz; every block renders at the rate it is given.

enum class NoiseColor { White, Pink, Brown };
enum class Pass { Low, Band, High };

// Noise through a state-variable filter whose cutoff, resonance and level follow curves.
Mono FilteredNoise(Rng& rng, int rate, float seconds, NoiseColor color, Pass pass, const Curve& cutoff,
                   const Curve& q, const Curve& amp);

// One mode of a struck body: frequency, 60 dB decay time and level.
struct Mode {
    float hz;
    float t60;
    float gain;
};
// The modes rung by an excitation (an impulse, a click or a noise burst).
Mono Modal(int rate, float seconds, const std::vector<Mode>& modes, const Mono& excitation);
// Modes with partial ratios of a base frequency, decays shortening upwards.
std::vector<Mode> Partials(float base, const std::vector<float>& ratios, float t60, float tilt);
// A short burst of noise (a contact): `ms` long, low-passed at `brightness` Hz.
Mono Click(Rng& rng, int rate, float ms, float brightness);
// A sine whose pitch glides from f0 to f1 with exponential decay: kicks, thuds, drops.
Mono Thump(int rate, float f0, float f1, float glide, float decay, float seconds);
// An air bubble (Minnaert): a sine rising in pitch as it shrinks.
Mono Bubble(int rate, float hz, float rise, float decay);
// Crackle of many tiny contacts (grains, sand, fire, Geiger ticks): `density`
// grains per second, each rung at a random frequency in [lowHz, highHz].
Mono Grains(Rng& rng, int rate, float seconds, const Curve& density, float lowHz, float highHz,
            const Curve& amp, float grainT60 = 0.004f);

// A voice through three formants: people, cows, dogs and crows.
struct VoiceShape {
    Curve pitch = 120.0f;
    Curve amp = 1.0f;
    Curve f1 = 700.0f, f2 = 1200.0f, f3 = 2600.0f;
    float breath = 0.1f;      // aspiration noise in the source
    float jitter = 0.01f;     // random pitch wander
    float rough = 0.0f;       // sub-harmonic growl
    float bandwidth = 1.0f;   // formant width factor
    float brightness = 1.0f;  // source tilt: <1 darker, >1 brighter
};
Mono Voice(Rng& rng, int rate, float seconds, const VoiceShape& shape);

// Filters over a whole buffer.
void LowPass(Mono& m, float hz, int rate, float q = 0.707f);
void HighPass(Mono& m, float hz, int rate, float q = 0.707f);
void BandPass(Mono& m, float hz, float q, int rate);
void PeakEq(Mono& m, float hz, float q, float gainDb, int rate);
// Soft clipping; `drive` > 1 adds grit.
void Saturate(Mono& m, float drive);
// Multiplies by a curve over time.
void Envelope(Mono& m, int rate, const Curve& amp);
// A feedback comb tuned to `hz`: the hollow ring of a tube or a drum.
void Comb(Mono& m, int rate, float hz, float feedback);
// A tapped echo: `delay` seconds, `feedback` per repeat, damped by a low-pass.
void Echo(Mono& m, int rate, float delay, float feedback, float damping, float seconds);
// Mono into stereo through the reverb; `wet` 0..1 keeps the rest dry, `pan` −1..1.
Sound Space(const Mono& dry, int rate, float room, float damp, float wet, float tail, float pan = 0.0f);
// Pans a mono sound into a stereo pair (equal power) and mixes it at `at`.
void MixPanned(Mono& left, Mono& right, const Mono& src, size_t at, float gain, float pan, bool wrap);

}  // namespace synth
