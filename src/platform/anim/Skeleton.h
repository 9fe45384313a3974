#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/Affine2.h"
#include "platform/anim/PoseRecipe.h"
#include "platform/anim/RigData.h"

namespace platform {

// The local pose of one bone (what clips key).
struct BoneLocal {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// A posed bone. `local` is relative to the parent; `world` maps bone space to
// skeleton space (the object's local space, feet of the golfer at the origin).
struct Bone {
    const BoneData* data = nullptr;
    int index = -1;
    int parent = -1;
    BoneLocal local;
    Affine2 world;
    // While pinned, the bone's origin is placed at `pinTarget` (skeleton space)
    // whatever the clips say; its rotation and scale still come from them.
    bool pinned = false;
    Vector2 pinTarget;

    Vector2 worldPosition() const { return {world.x, world.y}; }
    // Direction of the bone's x axis in skeleton space, degrees.
    float worldRotation() const;
};

// One pose of a rig: bones with local and skeleton-space transforms. Knows
// nothing about where it is drawn; the owner maps skeleton space to the world,
// the canvas or an image.
//
// A pose can be ordered for later (PoseLater): the bones are made from it the
// first time anything reads or changes them, exactly as if it had been applied
// when ordered. A reference into bones() shows the pose of the moment it was
// taken; ask again after the next Update.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const RigData> rig);

    const RigData& data() const { return *rig_; }
    const std::shared_ptr<const RigData>& rig() const { return rig_; }
    std::vector<Bone>& bones() {
        Resolve();
        return bones_;
    }
    const std::vector<Bone>& bones() const {
        Resolve();
        return bones_;
    }
    // The bone of that name, or null.
    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;

    // Every bone back to its rest pose (pins are kept).
    void SetToRestPose();
    // Recomputes skeleton-space transforms from the local poses, parents first,
    // then lets the rig's IK chains reach for their targets (unless `withIk` is false).
    void UpdateWorldTransforms(bool withIk = true);

    // Local poses of every bone (for cross-fades).
    void CapturePose(std::vector<BoneLocal>& out) const;
    void SetPose(const std::vector<BoneLocal>& pose);
    // Moves the current local poses towards `from` by 1 - alpha (alpha 1: current).
    void BlendFrom(const std::vector<BoneLocal>& from, float alpha);

    // Pins a bone's origin to a skeleton-space point until Unpin (the next
    // world update places it; an ordered pose keeps the pins it was ordered with).
    void Pin(int bone, Vector2 target);
    void Unpin(int bone);

    // Orders the pose `recipe` describes (rest pose, clips, then world
    // transforms and IK with the pins set now), made when the bones are next
    // read. A recipe where nothing plays changes nothing.
    // Takes the recipe's contents (leaving it with the skeleton's old ones).
    void PoseLater(PoseRecipe& recipe);
    // Whether an ordered pose has not been made yet.
    bool posePending() const { return posePending_; }

    // Axis-aligned box of every shape under `toSpace`; false when the rig has none.
    bool ComputeBounds(const Affine2& toSpace, Vector2& min, Vector2& max) const;

private:
    struct PinState {
        bool pinned = false;
        Vector2 target;
    };

    // Makes the ordered pose, if any.
    void Resolve() const {
        if (posePending_)
            const_cast<Skeleton*>(this)->ResolvePending();
    }
    void ResolvePending();
    // Keeps the pins as the ordered pose saw them before they change.
    void SavePinsForPending();
    void SwapPins();

    std::shared_ptr<const RigData> rig_;
    std::vector<Bone> bones_;
    bool posePending_ = false;
    bool pinsSaved_ = false;
    PoseRecipe pending_;
    std::vector<PinState> pendingPins_;
    std::vector<BoneLocal> base_;
    std::vector<BoneLocal> from_;
};

}  // namespace platform
