#pragma once

#include <string>
#include <vector>

namespace platform {

class Skeleton;

// How a key blends into the next one.
enum class KeyCurve { Linear, Stepped, Ease, EaseIn, EaseOut };

// One key of a bone channel. Rotation keys use `x` only (degrees).
struct BoneKey {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    KeyCurve curve = KeyCurve::Linear;
};

// The keyed channels of one bone in one clip. Rotation and translation are
// offsets added to the rest pose; scale multiplies it.
struct BoneTimeline {
    int bone = -1;
    std::vector<BoneKey> rotate;
    std::vector<BoneKey> translate;
    std::vector<BoneKey> scale;
};

// A named moment of a clip with a string value (the hit of a swing, a touchdown).
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
    std::string stringValue;
};

// A clip of a rig: keyed bone channels and events, `duration` seconds long.
struct AnimationClip {
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> timelines;
    std::vector<AnimationEvent> events;  // sorted by time

    // Poses the keyed bones of `skeleton` at `time` seconds into the clip (over
    // their rest values, which the caller has set); bones the clip does not key
    // are left alone.
    void Apply(Skeleton& skeleton, float time) const;
};

// The blend weight 0..1 of `curve` at the fraction `s` of a key segment.
float EvaluateKeyCurve(KeyCurve curve, float s);

}  // namespace platform
