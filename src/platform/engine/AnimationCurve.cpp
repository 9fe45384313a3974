/*
 * Builds keyed curves and samples them with cubic Hermite interpolation. The constructor sorts the
 * keys by time and AddKey inserts in place; the binary search in Evaluate depends on that order.
 */
#include "platform/engine/AnimationCurve.h"

#include <algorithm>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times give slope 0 instead of a division by zero; (0, 0) to (2, 1) gives 0.5.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void AnimationCurve::AddKey(Keyframe k) {
    // upper_bound places a key after any that already have the same time, as the stable sort does.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), k.time,
                               [](float t, const Keyframe& key) { return t < key.time; });
    keys_.insert(at, k);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // Past the two clamps a numeric t lies strictly between the first and last key, so next always
    // has a predecessor.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float tt, const Keyframe& key) { return tt < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    float s = (t - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    // Weights of the Hermite basis. For an ease from 0 to 1 at s = 0.25, only h01 counts: -0.03125
    // + 0.1875 = 0.15625.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace platform
