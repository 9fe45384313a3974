#pragma once

#include <string>

#include "hole/common/ResetableGameObject.h"
#include "platform/engine/Ref.h"

namespace platform {
class AnimationState;
class SkeletonAnimation;
}  // namespace platform

// The clips a seagull plays: three idles, two walks, the take-off and the
// flight loop, all on track 0 of its rig.
class SeagullAnimController : public ResetableGameObject {
public:
    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string idle1AnimationName = "idle1";
    std::string idle2AnimationName = "idle2";
    std::string idle3AnimationName = "idle3";
    std::string walk1AnimationName = "walk1";
    std::string walk2AnimationName = "walk2";
    std::string startFlightAnimationName = "takeoff";
    std::string flightLoopAnimationName = "fly";

    void Fields(platform::FieldVisitor& f) override;

protected:
    platform::AnimationState* spineAnimationState = nullptr;
};
