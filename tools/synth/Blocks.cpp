/*
 * Building blocks for the recipes: sources that return a new mono buffer, effects that change one
 * in place, and helpers that place mono sound in stereo. Sources step through time sample by
 * sample and read their curves in seconds from the start of the buffer. Filters and oscillators
 * are created inside each call, so no state carries over from one sound to the next. Sources that
 * need chance take the caller's generator and advance it, which makes the order of calls part of
 * the result.
 */
#include "Blocks.h"

#include <algorithm>
#include <cmath>

#include "Filter.h"
#include "Noise.h"
#include "Osc.h"
#include "Reverb.h"

namespace synth {

Mono FilteredNoise(Rng& rng, int rate, float seconds, NoiseColor color, Pass pass, const Curve& cutoff,
                   const Curve& q, const Curve& amp) {
    Noise noise(rng.Fork());
    Svf svf;
    size_t n = Samples(seconds, rate);
    Mono out(n);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / rate;
        // The filter is retuned only on each eighth sample, which saves work while curves move
        // slowly. Sample 0 is included, so it is tuned before its first use.
        if (i % 8 == 0)
            svf.Set(cutoff(t), q(t), rate);
        float x = color == NoiseColor::White  ? noise.White()
                  : color == NoiseColor::Pink ? noise.Pink()
                                              : noise.Brown();
        float y = pass == Pass::Low ? svf.Low(x) : pass == Pass::Band ? svf.Band(x) : svf.High(x);
        out[i] = y * amp(t);
    }
    return out;
}

Mono Modal(int rate, float seconds, const std::vector<Mode>& modes, const Mono& excitation) {
    // An excitation longer than seconds extends the result rather than being cut.
    size_t n = std::max(Samples(seconds, rate), excitation.size());
    Mono out(n, 0.0f);
    for (const Mode& mode : modes) {
        // Modes near or above half the sample rate cannot be rendered properly and are left out:
        // at 44100 Hz the limit is 19845 Hz.
        if (mode.hz >= 0.45f * rate)
            continue;
        Resonator r;
        r.Set(mode.hz, mode.t60, rate);
        for (size_t i = 0; i < n; ++i)
            out[i] += r.Process(i < excitation.size() ? excitation[i] : 0.0f) * mode.gain;
    }
    return out;
}

std::vector<Mode> Partials(float base, const std::vector<float>& ratios, float t60, float tilt) {
    std::vector<Mode> modes;
    for (size_t i = 0; i < ratios.size(); ++i) {
        float r = ratios[i];
        // Higher partials die sooner and start softer: with t60 = 1 and tilt = 0.5, a ratio of 4
        // rings for 0.38 s at gain 0.5. Ratios must be above zero.
        modes.push_back({base * r, t60 / std::pow(r, 0.7f), 1.0f / std::pow(r, tilt)});
    }
    return modes;
}

Mono Click(Rng& rng, int rate, float ms, float brightness) {
    // At least two samples, so the write to out[0] below is valid even for a tiny ms.
    size_t n = std::max<size_t>(Samples(ms / 1000.0f, rate), 2);
    Mono out(n);
    OnePole lp;
    lp.Set(brightness, rate);
    for (size_t i = 0; i < n; ++i) {
        float env = 1.0f - static_cast<float>(i) / static_cast<float>(n);
        out[i] = lp.Low(rng.Bipolar()) * env * env;
    }
    out[0] += 0.5f;
    return out;
}

Mono Thump(int rate, float f0, float f1, float glide, float decay, float seconds) {
    size_t n = Samples(seconds, rate);
    Mono out(n);
    Osc osc;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / rate;
        // Glides from f0 towards f1: for 200 to 50 Hz with glide 0.02, the pitch is about 105 Hz
        // after 0.02 s. glide must not be zero.
        float hz = f1 + (f0 - f1) * std::exp(-t / glide);
        out[i] = osc.Sin(hz, rate) * Strike(t, 0.002f, decay);
    }
    return out;
}

Mono Bubble(int rate, float hz, float rise, float decay) {
    float seconds = decay * 6.0f;
    size_t n = Samples(seconds, rate);
    Mono out(n);
    Osc osc;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / rate;
        out[i] = osc.Sin(hz * (1.0f + rise * t), rate) * Strike(t, 0.001f, decay);
    }
    return out;
}

Mono Grains(Rng& rng, int rate, float seconds, const Curve& density, float lowHz, float highHz,
            const Curve& amp, float grainT60) {
    size_t n = Samples(seconds, rate);
    Mono out(n, 0.0f);
    float t = 0.0f;
    while (true) {
        // The floor keeps the wait finite where density is zero, so the loop can step across
        // silent stretches. Grains landing where density is below 1 are then dropped.
        float d = std::max(density(t), 0.5f);
        t += rng.Exponential(d);
        if (t >= seconds)
            break;
        float a = amp(t) * rng.Range(0.3f, 1.0f);
        if (density(t) < 1.0f || a <= 0.0f)
            continue;
        Resonator r;
        // Drawn evenly in the logarithm, so each octave gets an equal share: between 1500 and 5000
        // Hz, half the grains fall below about 2739.
        r.Set(std::exp(rng.Range(std::log(lowHz), std::log(highHz))), grainT60 * rng.Range(0.5f, 1.5f), rate);
        size_t at = Samples(t, rate);
        size_t len = Samples(grainT60 * 2.0f, rate) + 4;
        for (size_t i = 0; i < len && at + i < n; ++i)
            out[at + i] += r.Process(i == 0 ? a : (i < 3 ? a * rng.Bipolar() * 0.5f : 0.0f));
    }
    return out;
}

Mono Voice(Rng& rng, int rate, float seconds, const VoiceShape& shape) {
    size_t n = Samples(seconds, rate);
    Mono out(n);
    Osc glottis, sub;
    OnePole tilt, wander;
    tilt.Set(900.0f * shape.brightness, rate);
    wander.Set(12.0f, rate);
    Svf f1, f2, f3;
    Noise breath(rng.Fork());
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / rate;
        if (i % 16 == 0) {
            float bw = shape.bandwidth;
            // Q is centre frequency over bandwidth, so the width in Hz stays put as the formant
            // moves: 700 Hz with bandwidth 1 gives Q 7.8.
            f1.Set(shape.f1(t), shape.f1(t) / (90.0f * bw), rate);
            f2.Set(shape.f2(t), shape.f2(t) / (110.0f * bw), rate);
            f3.Set(shape.f3(t), shape.f3(t) / (160.0f * bw), rate);
        }
        float jitter = wander.Low(rng.Gauss()) * shape.jitter * 8.0f;
        float hz = shape.pitch(t) * (1.0f + jitter);
        float src = glottis.Saw(hz, rate);
        // A sine at half the pitch weakens every other cycle, which roughens the voice; the factor
        // stays between 1 - rough and 1.
        if (shape.rough > 0.0f)
            src *= 1.0f - shape.rough * (0.5f + 0.5f * sub.Sin(hz * 0.5f, rate));
        src = tilt.Low(src) * 3.0f + breath.White() * shape.breath;
        float y = f1.Band(src) + 0.55f * f2.Band(src) + 0.28f * f3.Band(src);
        out[i] = y * shape.amp(t);
    }
    return out;
}

void LowPass(Mono& m, float hz, int rate, float q) {
    Biquad b;
    b.LowPass(hz, q, rate);
    for (float& v : m) v = b.Process(v);
}

void HighPass(Mono& m, float hz, int rate, float q) {
    Biquad b;
    b.HighPass(hz, q, rate);
    for (float& v : m) v = b.Process(v);
}

void BandPass(Mono& m, float hz, float q, int rate) {
    Biquad b;
    b.BandPass(hz, q, rate);
    for (float& v : m) v = b.Process(v);
}

void PeakEq(Mono& m, float hz, float q, float gainDb, int rate) {
    Biquad b;
    b.Peak(hz, q, gainDb, rate);
    for (float& v : m) v = b.Process(v);
}

void Saturate(Mono& m, float drive) {
    // Scales so that an input of 1 stays 1: with drive 2, 0.5 becomes 0.79. drive must not be
    // zero.
    float norm = 1.0f / std::tanh(drive);
    for (float& v : m) v = std::tanh(v * drive) * norm;
}

void Envelope(Mono& m, int rate, const Curve& amp) {
    for (size_t i = 0; i < m.size(); ++i) m[i] *= amp(static_cast<float>(i) / rate);
}

void Comb(Mono& m, int rate, float hz, float feedback) {
    size_t d = std::max<size_t>(static_cast<size_t>(static_cast<float>(rate) / hz), 1);
    // Reads samples already changed, so each echo feeds the next; feedback must stay below 1 in
    // size to die away.
    for (size_t i = d; i < m.size(); ++i) m[i] += m[i - d] * feedback;
}

void Echo(Mono& m, int rate, float delay, float feedback, float damping, float seconds) {
    size_t d = std::max<size_t>(Samples(delay, rate), 1);
    m.resize(std::max(m.size(), Samples(seconds, rate)), 0.0f);
    OnePole lp;
    lp.Set(damping, rate);
    // The low-pass sits inside the feedback path, so each repeat is duller than the one before.
    for (size_t i = d; i < m.size(); ++i) m[i] += lp.Low(m[i - d]) * feedback;
}

Sound Space(const Mono& dry, int rate, float room, float damp, float wet, float tail, float pan) {
    Reverb reverb(rate, room, damp);
    Mono l, r;
    reverb.Apply(dry, tail, l, r);
    // Constant-power pan: the centre gives both sides a gain of 1, hard left gives 1.41 and 0.
    // Unlike MixPanned this does not clamp, so pan must lie within -1 to 1.
    float angle = (pan + 1.0f) * 0.25f * kPi;
    float gl = std::cos(angle) * 1.4142f, gr = std::sin(angle) * 1.4142f;
    for (size_t i = 0; i < l.size(); ++i) {
        // The reverb output can outlast the dry sound, which counts as silence past its end.
        float d = i < dry.size() ? dry[i] * (1.0f - wet) : 0.0f;
        l[i] = d * gl + l[i] * wet;
        r[i] = d * gr + r[i] * wet;
    }
    return StereoSound(std::move(l), std::move(r), rate);
}

void MixPanned(Mono& left, Mono& right, const Mono& src, size_t at, float gain, float pan, bool wrap) {
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
    float gl = std::cos(angle) * 1.4142f * gain, gr = std::sin(angle) * 1.4142f * gain;
    // Wrapping is for loops, where a tail past the end must continue at the start.
    if (wrap) {
        MixWrapped(left, src, at, gl);
        MixWrapped(right, src, at, gr);
    } else {
        MixInto(left, src, at, gl);
        MixInto(right, src, at, gr);
    }
}

}  // namespace synth
