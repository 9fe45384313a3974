#pragma once

#include <string>

#include "hazards/InstantHazard.h"
#include "platform/engine/Ref.h"

namespace platform {
class AudioSource;
class SkeletonAnimation;
}  // namespace platform

// A lightning strike over a stretch of the course: a moving ball that passes
// through it is played again at once, while the bolt is still on screen.
class ThunderController : public InstantHazard {
    CF_COMPONENT(ThunderController)
public:
    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string shortThunderAnimationName = "strike_short";
    // Authored with the rig, never played by the hazard.
    std::string longThunderAnimationName = "strike_long";

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

    // The short strike once, the crackle once, and done at once.
    void ExecuteHazard() override;

private:
    platform::Ref<platform::AudioSource> audioSource_;
};
