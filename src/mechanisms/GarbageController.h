#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

namespace platform {
class AudioSource;
class SkeletonAnimation;
class Transform;
}  // namespace platform

// The splash where a ball drops into the garbage: one of two splash clips,
// chosen by a coin toss, where the ball went in. The trigger must not sit
// under the splash's origin (hiding the origin would switch it off).
class GarbageController : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(GarbageController)
public:
    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string g1AnimationName = "splash_a";
    std::string g2AnimationName = "splash_b";
    platform::Ref<platform::Transform> animationOrigin;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    bool WantsUpdate() const override { return false; }
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void Report(nlohmann::json& state) const override;

    const std::string& lastClip() const { return lastClip_; }

private:
    platform::Ref<platform::AudioSource> audioSource_;
    std::string lastClip_;
};
