#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/SkeletonPlayer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderable.h"

namespace platform {

// A bone whose origin follows a scene object (the octopus's sucker follows its
// control point). Its rotation and scale still come from the clips.
struct SkeletonBoneDriver {
    std::string bone;
    Ref<Transform> target;
    void Fields(FieldVisitor& f);
};

// World axis-aligned box around a skeleton's shapes.
struct SkeletonBounds {
    Vector3 min;
    Vector3 max;
    bool empty = true;
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

// A bone's place in the world.
struct BoneWorldPose {
    Vector3 position;
    float rotation = 0.0f;  // degrees of the bone's x axis in the play plane
};

// A skeletal animation in the world: plays the clips of a rig on its object
// and draws its shapes there. Skeleton space is the object's local space (the
// golfer's feet at its origin); a negative x scale of the object mirrors it.
// Clips advance in Update, so their callbacks fire before LateUpdate.
class SkeletonAnimation : public Renderable {
    CF_COMPONENT(SkeletonAnimation)
public:
    // Scene fields.
    std::string rig;            // assets/rigs/<rig>.json
    std::string animationName;  // clip set on track 0 when the rig loads (empty: none)
    bool loop = true;
    float timeScale = 1.0f;  // on top of the state's and the entries' scales
    std::vector<SkeletonBoneDriver> boneDrivers;

    // The rig is loaded on first use, so code may fill the fields after AddComponent.
    AnimationState& state();
    Skeleton& skeleton();
    SkeletonPlayer& player();
    // Whether the rig loaded.
    bool valid();

    // World box of the posed shapes (the golfer's on-screen height).
    SkeletonBounds bounds();
    // The bone's world position and rotation; nothing when there is no such bone.
    std::optional<BoneWorldPose> FindBone(const std::string& boneName);
    // Makes a bone follow `target` (null releases it).
    void SetBoneDriver(const std::string& boneName, Transform* target);

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }
    void Submit(RenderQueue& queue) override;

private:
    void EnsureLoaded();
    void ApplyDrivers();
    Affine2 SkeletonToWorld() const;

    // Per driver: its bone, and its pin while neither the target's nor this
    // object's transform chain changed (the pin is made from nothing else).
    struct DriverPin {
        const RigData* rig = nullptr;
        std::string boneName;
        int bone = -1;
        uint64_t targetAt = 0;  // the target's world revision the pin was made at (0: none made)
        Vector2 pin;
    };

    SkeletonPlayer player_;
    std::vector<DriverPin> driverPins_;
    uint64_t objectAt_ = 0;  // this object's world revision the pins were made at
};

}  // namespace platform
