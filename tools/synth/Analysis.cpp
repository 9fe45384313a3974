/*
 * Measures a clip in two passes over a mono mix. The first works on the samples and gives level,
 * zero crossings and the loop seam; the second averages power spectra of windowed frames and
 * derives band shares, centroid and flatness from them. Fields that cannot be computed keep the
 * defaults of ClipStats.
 */
#include "Analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace synth {

namespace {

// Must be a power of two, as Fft halves it down to single samples.
constexpr size_t kFrame = 2048;

// In-place, unscaled radix-2 transform; the length must be a power of two.
void Fft(std::vector<std::complex<float>>& a) {
    size_t n = a.size();
    // Puts the input in bit-reversed order, with j counting in reversed bits. For n = 8, 1 swaps
    // with 4 and 3 with 6; the i < j test stops a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        float ang = -2.0f * 3.14159265f / static_cast<float>(len);
        std::complex<float> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> w(1.0f, 0.0f);
            for (size_t k = 0; k < len / 2; ++k) {
                auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

float Db(float v) {
    return v > 1e-6f ? 20.0f * std::log10(v) : -120.0f;
}

}  // namespace

ClipStats Analyse(const Sound& sound) {
    ClipStats s;
    Mono mix = sound.left;
    if (sound.stereo())
        for (size_t i = 0; i < mix.size(); ++i) mix[i] = 0.5f * (mix[i] + sound.right[i]);
    s.seconds = static_cast<float>(sound.seconds());
    s.rmsDb = Db(Rms(mix));
    // Taken from the channels, not the mix, where opposite signals would cancel and hide a peak.
    s.peakDb = Db(std::max(Peak(sound.left), Peak(sound.right)));
    size_t crossings = 0;
    std::vector<float> steps;
    for (size_t i = 1; i < mix.size(); ++i) {
        if ((mix[i - 1] < 0.0f) != (mix[i] < 0.0f))
            ++crossings;
        steps.push_back(std::fabs(mix[i] - mix[i - 1]));
    }
    s.zeroCrossings = static_cast<float>(crossings) / std::max(s.seconds, 1e-3f);
    if (!steps.empty()) {
        // 1000 steps give index 990. nth_element then reorders steps, so only *p99 may be relied
        // on afterwards.
        auto p99 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
        std::nth_element(steps.begin(), p99, steps.end());
        s.seam = std::fabs(mix.front() - mix.back()) / std::max(*p99, 1e-9f);
    }

    std::vector<double> power(kFrame / 2, 0.0);
    size_t frames = mix.size() / kFrame;
    // Spreads the work over the clip: 480 frames give a stride of 10 and 48 transforms, and no
    // clip needs more than 95.
    size_t stride = std::max<size_t>(1, frames / 48);
    for (size_t f = 0; f < frames; f += stride) {
        std::vector<std::complex<float>> buf(kFrame);
        for (size_t i = 0; i < kFrame; ++i) {
            float w = 0.5f - 0.5f * std::cos(2.0f * 3.14159265f * static_cast<float>(i) / kFrame);
            buf[i] = mix[f * kFrame + i] * w;
        }
        Fft(buf);
        for (size_t k = 0; k < kFrame / 2; ++k) power[k] += std::norm(buf[k]);
    }
    float binHz = static_cast<float>(sound.rate) / kFrame;
    double total = 0.0, weighted = 0.0, logSum = 0.0;
    size_t counted = 0;
    for (size_t k = 1; k < kFrame / 2; ++k) {
        float hz = static_cast<float>(k) * binHz;
        // The small floor keeps the logarithm finite for empty bins.
        double p = power[k] + 1e-12;
        total += p;
        weighted += p * hz;
        int band = hz < 250 ? 0 : hz < 2000 ? 1 : hz < 6000 ? 2 : 3;
        s.bands[band] += static_cast<float>(p);
        if (hz >= 50.0f && hz <= 10000.0f) {
            logSum += std::log(p);
            ++counted;
        }
    }
    if (total > 0.0) {
        s.centroidHz = static_cast<float>(weighted / total);
        for (float& b : s.bands) b = static_cast<float>(b / total);
    }
    double arithmetic = 0.0;
    for (size_t k = 1; k < kFrame / 2; ++k) {
        float hz = static_cast<float>(k) * binHz;
        if (hz >= 50.0f && hz <= 10000.0f)
            arithmetic += power[k] + 1e-12;
    }
    // Geometric mean over arithmetic mean: bins of 1 and 4 give 2 / 2.5 = 0.8. Both sums must
    // cover the same 50 to 10000 Hz range.
    if (counted > 0)
        s.flatness = static_cast<float>(std::exp(logSum / counted) / (arithmetic / counted));
    return s;
}

}  // namespace synth
