/*
 * Hands the rig reference and the clip names to a field visitor under fixed string keys;
 * SeagullController::Fields runs this before adding its own limits.
 */
#include "mechanisms/SeagullAnimController.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/FieldVisitor.h"

void SeagullAnimController::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    // The last argument repeats the key of the rig field above, so renaming that key means
    // changing it in the clip lines too.
    f.Field("idle1AnimationName", idle1AnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("idle2AnimationName", idle2AnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("idle3AnimationName", idle3AnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("walk1AnimationName", walk1AnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("walk2AnimationName", walk2AnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("startFlightAnimationName", startFlightAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("flightLoopAnimationName", flightLoopAnimationName, platform::NameKind::Clip, "skeletonAnimation");
}
