/*
 * Declares a creature that plays one looping clip and appears in the state report, without any
 * hazard interface.
 */
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

namespace platform {
class AudioSource;
class SkeletonAnimation;
}  // namespace platform
class TheBall;

// A cow that only grazes.
class KravaController : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(KravaController)
public:
    // May be left empty; Start then plays no clip.
    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    // Read once in Start, so a later change does not affect the clip already playing.
    std::string idleAnimationName = "idle";

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    bool WantsUpdate() const override { return false; }
    void Report(nlohmann::json& state) const override;

private:
    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<TheBall> ball;
};
