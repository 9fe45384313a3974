/*
 * Turns a mono signal into a stereo reverb tail: each sample feeds parallel combs, whose sum runs
 * through all-passes in series, separately per side. Longer delays on the right make the sides
 * differ. The delay lines keep their contents between calls, so samples must arrive in order, and
 * a second Apply starts on whatever the first left ringing.
 */
#include "Reverb.h"

namespace synth {

namespace {
constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};
constexpr int kSpread = 23;
constexpr float kInputGain = 0.015f;
}  // namespace

// For `room` in 0..1 the feedback runs from 0.7 to 0.98; it must stay below 1 or the combs would
// not die away.
Reverb::Reverb(int rate, float room, float damp)
    : rate_(rate), feedback_(0.7f + 0.28f * room), damp_(0.4f * damp) {
    // The delays are sample counts at 44.1 kHz; scaling keeps their duration, so 1116 becomes 558
    // at 22050 Hz.
    float scale = static_cast<float>(rate) / 44100.0f;
    for (size_t i = 0; i < 8; ++i) {
        combsL_[i].buffer.assign(static_cast<size_t>(kCombs[i] * scale), 0.0f);
        combsR_[i].buffer.assign(static_cast<size_t>((kCombs[i] + kSpread) * scale), 0.0f);
    }
    for (size_t i = 0; i < 4; ++i) {
        allpassL_[i].buffer.assign(static_cast<size_t>(kAllpasses[i] * scale), 0.0f);
        allpassR_[i].buffer.assign(static_cast<size_t>((kAllpasses[i] + kSpread) * scale), 0.0f);
    }
}

float Reverb::CombStep(Comb& c, float in) {
    float out = c.buffer[c.pos];
    // A one-pole low-pass inside the loop: highs lose more on each pass round the comb.
    c.store = out * (1.0f - damp_) + c.store * damp_;
    c.buffer[c.pos] = in + c.store * feedback_;
    if (++c.pos == c.buffer.size())
        c.pos = 0;
    return out;
}

float Reverb::AllpassStep(Allpass& a, float in) {
    float buffered = a.buffer[a.pos];
    a.buffer[a.pos] = in + buffered * 0.5f;
    if (++a.pos == a.buffer.size())
        a.pos = 0;
    return buffered - in;
}

void Reverb::Process(float in, float& left, float& right) {
    float x = in * kInputGain;
    float l = 0.0f, r = 0.0f;
    for (size_t i = 0; i < 8; ++i) {
        l += CombStep(combsL_[i], x);
        r += CombStep(combsR_[i], x);
    }
    for (size_t i = 0; i < 4; ++i) {
        l = AllpassStep(allpassL_[i], l);
        r = AllpassStep(allpassR_[i], r);
    }
    // Freeverb's wet scale.
    left = l * 3.0f;
    right = r * 3.0f;
}

void Reverb::Apply(const Mono& in, float tail, Mono& left, Mono& right) {
    size_t n = in.size() + Samples(tail, rate_);
    left.assign(n, 0.0f);
    right.assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) Process(i < in.size() ? in[i] : 0.0f, left[i], right[i]);
}

}  // namespace synth
