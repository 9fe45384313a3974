/*
 * Samples the keyed channels of a clip at a given time and lays them over a skeleton's local pose.
 * Apply walks the timelines, SampleKeys finds the keys on either side of the time, and
 * EvaluateKeyCurve turns the place between them into a weight. The results are added or multiplied
 * into the current values, so a second Apply without restoring the rest pose would stack them.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/anim/Skeleton.h"

namespace platform {

// At s = 0.25, Ease gives about 0.156, EaseIn 0.0625 and EaseOut 0.4375.
float EvaluateKeyCurve(KeyCurve curve, float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    switch (curve) {
        case KeyCurve::Linear:
            return s;
        case KeyCurve::Stepped:
            return s >= 1.0f ? 1.0f : 0.0f;
        case KeyCurve::Ease:
            return s * s * (3.0f - 2.0f * s);
        case KeyCurve::EaseIn:
            return s * s;
        case KeyCurve::EaseOut:
            return s * (2.0f - s);
    }
    return s;
}

namespace {

struct Sample {
    float x;
    float y;
};

// The channel's value at `time`: held before the first key and after the last.
Sample SampleKeys(const std::vector<BoneKey>& keys, float time) {
    // Needs at least one key, which Apply checks, and keys sorted by time. These two returns leave
    // upper_bound a key on both sides.
    if (time <= keys.front().time)
        return {keys.front().x, keys.front().y};
    if (time >= keys.back().time)
        return {keys.back().x, keys.back().y};
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const BoneKey& k) { return t < k.time; });
    const BoneKey& b = *next;
    const BoneKey& a = *(next - 1);
    float span = b.time - a.time;
    // The earlier key's curve shapes the segment: keys at 1 and 3 seconds sampled at 1.5 give a
    // fraction of 0.25.
    float w = span > 0.0f ? EvaluateKeyCurve(a.curve, (time - a.time) / span) : 1.0f;
    return {a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w};
}

}  // namespace

void AnimationClip::Apply(Skeleton& skeleton, float time) const {
    std::vector<Bone>& bones = skeleton.bones();
    for (const BoneTimeline& tl : timelines) {
        if (tl.bone < 0 || tl.bone >= static_cast<int>(bones.size()))
            continue;
        BoneLocal& local = bones[static_cast<size_t>(tl.bone)].local;
        if (!tl.rotate.empty())
            local.rotation += SampleKeys(tl.rotate, time).x;
        if (!tl.translate.empty()) {
            Sample t = SampleKeys(tl.translate, time);
            local.x += t.x;
            local.y += t.y;
        }
        if (!tl.scale.empty()) {
            Sample s = SampleKeys(tl.scale, time);
            local.scaleX *= s.x;
            local.scaleY *= s.y;
        }
    }
}

}  // namespace platform
