#pragma once

#include <memory>
#include <string>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/render/DrawList.h"

namespace platform {

// A rig's skeleton and its animation state: plays clips and poses bones with
// no idea of where the result is shown. The world component (SkeletonAnimation)
// and interface players (the splash wipe, the intro) each own one and map
// skeleton space to their own surface.
class SkeletonPlayer {
public:
    SkeletonPlayer();
    explicit SkeletonPlayer(std::shared_ptr<const RigData> rig);

    // Replaces the rig (`assets/rigs/<name>.json`); false with the message in
    // `error`, leaving an empty rig. Listeners of the old state are dropped.
    bool Load(const std::string& rigName, std::string* error);
    void SetRig(std::shared_ptr<const RigData> rig);
    bool loaded() const { return !skeleton_.bones().empty(); }
    // For components whose rig is a scene field: loads `rigName` unless it is
    // the name asked for last, then sets `firstClip` (if any) on track 0. A
    // rig that fails to load logs one error naming `owner` and the file.
    void Use(const std::string& rigName, const std::string& firstClip, bool loop, const std::string& owner);
    // The rig name Use was last called with.
    const std::string& requestedRig() const { return requested_; }

    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }
    AnimationState& state() { return *state_; }

    // Advances the clips by `delta` seconds (callbacks fire) and poses the skeleton.
    void Update(float delta);
    // Poses the skeleton from the clips' current times and the pins set now.
    // The bones are made when something first reads them (drawing, a bone
    // lookup, the bounds), so a skeleton nobody looks at costs no posing; what
    // a reader sees is what posing at once would have left.
    void Pose();

    // Appends the posed shapes to `list`: first the rim copies (shifted by
    // `rimOffset` pixels), then the fills in draw order; `toPixels` maps
    // skeleton space to the list's pixels (y down); colours are multiplied by `tint`.
    void Draw(DrawList& list, const Affine2& toPixels, Vector2 rimOffset, Color tint,
              const ClipRect& clip = {}) const;

private:
    Skeleton skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::string requested_;
    PoseRecipe recipe_;
};

}  // namespace platform
