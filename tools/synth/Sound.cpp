/*
 * Provides the buffer operations that recipes are assembled from: mixing, levels, fades, trimming,
 * looping and wrapping the result as a Sound. Most change the buffer they are given, while
 * MakeLoop returns a new one.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>

namespace synth {

void MixInto(Mono& dst, const Mono& src, size_t at, float gain) {
    // Any gap between the old end and `at` is filled with silence.
    if (dst.size() < at + src.size())
        dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void MixWrapped(Mono& dst, const Mono& src, size_t at, float gain) {
    if (dst.empty())
        return;
    size_t n = dst.size();
    for (size_t i = 0; i < src.size(); ++i) dst[(at + i) % n] += src[i] * gain;
}

float Peak(const Mono& m) {
    float p = 0.0f;
    for (float v : m) p = std::max(p, std::fabs(v));
    return p;
}

float Rms(const Mono& m) {
    if (m.empty())
        return 0.0f;
    // Summed in double, since a float total would lose small squares over a long clip.
    double sum = 0.0;
    for (float v : m) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(m.size())));
}

void Scale(Mono& m, float gain) {
    for (float& v : m) v *= gain;
}

void FadeIn(Mono& m, size_t samples) {
    samples = std::min(samples, m.size());
    for (size_t i = 0; i < samples; ++i) m[i] *= static_cast<float>(i) / static_cast<float>(samples);
}

void FadeOut(Mono& m, size_t samples) {
    samples = std::min(samples, m.size());
    size_t start = m.size() - samples;
    // The i + 1 makes the very last sample exactly zero.
    for (size_t i = 0; i < samples; ++i)
        m[start + i] *= 1.0f - static_cast<float>(i + 1) / static_cast<float>(samples);
}

void TrimTail(Mono& m, float threshold, size_t keep) {
    size_t last = m.size();
    while (last > 0 && std::fabs(m[last - 1]) < threshold) --last;
    m.resize(std::min(m.size(), last + keep));
}

Mono MakeLoop(const Mono& m, size_t overlap) {
    // Limiting the overlap to half keeps n at least as large as the overlap, so the writes to
    // out[i] stay in range.
    if (overlap * 2 > m.size())
        overlap = m.size() / 2;
    size_t n = m.size() - overlap;
    Mono out(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t i = 0; i < overlap; ++i) {
        float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(overlap);
        float in = std::sin(1.5707963f * x);
        float outGain = std::cos(1.5707963f * x);
        // The start is almost purely m[n], the sample that followed the loop's last one, m[n - 1],
        // so the wrap continues the original signal. The squares of both gains add up to 1.
        out[i] = m[i] * in + m[n + i] * outGain;
    }
    return out;
}

Sound MonoSound(Mono m, int rate) {
    Sound s;
    s.rate = rate;
    s.left = std::move(m);
    return s;
}

Sound StereoSound(Mono left, Mono right, int rate) {
    Sound s;
    s.rate = rate;
    size_t n = std::max(left.size(), right.size());
    left.resize(n, 0.0f);
    right.resize(n, 0.0f);
    s.left = std::move(left);
    s.right = std::move(right);
    return s;
}

}  // namespace synth
