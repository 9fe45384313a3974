/*
 * Rebuilds a pose from recorded layers, starting at rest; each layer plays over the pose the ones
 * before it left.
 */
#include "platform/anim/PoseRecipe.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/TrackEntry.h"

namespace platform {

namespace {
float ClipTime(const PoseLayer& l) {
    return TrackEntry::ClipTime(l.trackTime, l.clip->duration, l.loop);
}
}  // namespace

void PoseRecipe::ApplyTo(Skeleton& skeleton, std::vector<BoneLocal>& base, std::vector<BoneLocal>& from) const {
    skeleton.SetToRestPose();
    for (const PoseLayer& l : layers) {
        if (!l.mixFrom) {
            if (l.clip)
                l.clip->Apply(skeleton, ClipTime(l));
            continue;
        }
        if (!l.clip) {
            l.mixFrom->Apply(skeleton, l.mixFromTime);
            continue;
        }
        // Both clips must start from the same bones, so the pose below is saved and put back
        // before the new clip runs; the old clip's result waits in `from`.
        skeleton.CapturePose(base);
        l.mixFrom->Apply(skeleton, l.mixFromTime);
        skeleton.CapturePose(from);
        skeleton.SetPose(base);
        l.clip->Apply(skeleton, ClipTime(l));
        skeleton.BlendFrom(from, l.alpha);
    }
}

}  // namespace platform
