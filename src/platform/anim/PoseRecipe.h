#pragma once

#include <vector>

namespace platform {

struct AnimationClip;
struct BoneLocal;
class Skeleton;

// What one track contributes to a pose: its clip at `trackTime` (wrapped or
// held as the entry's `loop` says), or the clip it is fading from at
// `mixFromTime`, or both blended by `alpha` (1: all `clip`). A null clip means
// that part does not play.
struct PoseLayer {
    const AnimationClip* clip = nullptr;
    float trackTime = 0.0f;
    bool loop = false;
    const AnimationClip* mixFrom = nullptr;
    float mixFromTime = 0.0f;
    float alpha = 1.0f;
};

// Everything a pose is made of, as plain data: the tracks' layers in track
// order. Made by AnimationState, so that a skeleton can be posed when someone
// looks at it rather than every frame; applying it later gives the same bones
// bit for bit as applying it at once.
struct PoseRecipe {
    // False when no track plays: the skeleton keeps the pose it has.
    bool any = false;
    std::vector<PoseLayer> layers;

    void Clear() {
        any = false;
        layers.clear();
    }
    // From the rest pose, layer by layer (world transforms are left to the caller);
    // `base` and `from` are scratch poses for cross-fades.
    void ApplyTo(Skeleton& skeleton, std::vector<BoneLocal>& base, std::vector<BoneLocal>& from) const;
};

}  // namespace platform
