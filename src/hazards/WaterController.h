#pragma once

#include <string>

#include "audio/SoundType.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Ref.h"

namespace platform {
class AudioSource;
class SkeletonAnimation;
class Transform;
}  // namespace platform

// The splash where a ball drops into water. The splash's origin (the parent of
// its animation) is hidden until the first ball arrives, then jumps along the
// surface to wherever each ball goes in and stays shown; the clip ends empty.
// The controller's trigger must not sit under that origin, or hiding it would
// switch the trigger off.
class WaterController : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(WaterController)
public:
    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string waterSplahsAnimationName = "splash";
    platform::Ref<platform::Transform> animationOrigin;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    bool WantsUpdate() const override { return false; }
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void Report(nlohmann::json& state) const override;

    // Whether the origin has been shown (it stays shown once a ball went in).
    bool originShown() const;

protected:
    virtual SoundType SplashSound() const { return SoundType::WaterSplashDouble; }

private:
    platform::Ref<platform::AudioSource> audioSource_;
};
