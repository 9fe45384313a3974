#pragma once

#include <cstddef>
#include <vector>

namespace synth {

using Mono = std::vector<float>;

constexpr int kSfxRate = 44100;
// Long beds and music: half the rate, a quarter of the memory in stereo.
constexpr int kLongRate = 22050;

// A rendered clip: mono when `right` is empty.
struct Sound {
    int rate = kSfxRate;
    Mono left;
    Mono right;

    bool stereo() const { return !right.empty(); }
    double seconds() const { return static_cast<double>(left.size()) / rate; }
};

inline size_t Samples(float seconds, int rate) {
    return static_cast<size_t>(seconds * static_cast<float>(rate) + 0.5f);
}

// Adds `src` into `dst` from sample `at`, growing `dst` as needed.
void MixInto(Mono& dst, const Mono& src, size_t at, float gain = 1.0f);
// Adds `src` into `dst` from sample `at`, wrapping around the end (loops).
void MixWrapped(Mono& dst, const Mono& src, size_t at, float gain = 1.0f);
float Peak(const Mono& m);
float Rms(const Mono& m);
void Scale(Mono& m, float gain);
void FadeIn(Mono& m, size_t samples);
void FadeOut(Mono& m, size_t samples);
// Drops the tail that stays below `threshold` (absolute), keeping `keep` samples after it.
void TrimTail(Mono& m, float threshold, size_t keep);
// Folds the last `overlap` samples over the start with an equal-power
// cross-fade: the result (shorter by `overlap`) loops without a seam.
Mono MakeLoop(const Mono& m, size_t overlap);
Sound MonoSound(Mono m, int rate = kSfxRate);
Sound StereoSound(Mono left, Mono right, int rate);

}  // namespace synth
