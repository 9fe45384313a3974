#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace platform {
class AudioSource;
class SkeletonAnimation;
class Transform;
}  // namespace platform

// A puff of sand where a ball lands in a bunker. Its origin (the animation's
// parent) is flattened once to suit a low spray and then jumps to each ball.
class SandAnimController : public platform::Behaviour {
    CF_COMPONENT(SandAnimController)
public:
    static inline const platform::Vector3 ORIGIN_SCALE{0.78f, 0.36f, 0.4f};

    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string sandAnimationName = "splash";
    platform::Ref<platform::Transform> animationOrigin;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    bool WantsUpdate() const override { return false; }
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    platform::Ref<platform::AudioSource> audioSource_;
};
