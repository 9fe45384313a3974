/*
 * Declares a curve that owns its keys by value and keeps them in time order, whichever way they
 * were added.
 */
#pragma once

#include <vector>

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Tangents are slopes in value per unit of time; Evaluate multiplies them by the segment's
    // length.
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyed curve evaluated with cubic Hermite segments; clamped outside its keys.
class AnimationCurve {
public:
    // A curve without keys evaluates to 0.
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    void AddKey(Keyframe k);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform
