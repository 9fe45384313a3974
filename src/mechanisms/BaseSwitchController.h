#pragma once

#include <string>

#include "hole/common/ResetableGameObject.h"
#include "platform/engine/Ref.h"

namespace platform {
class AnimationState;
class SkeletonAnimation;
}  // namespace platform

// A switch the ball works by hitting it hard enough from the side it faces
// (the object's horizontal scale: positive faces right). Every such hit turns
// the lever and reaches SwitchPressed, whatever the switch is doing; slower
// hits do nothing at all.
class BaseSwitchController : public ResetableGameObject {
public:
    // The horizontal speed a hit must exceed, in units per second.
    static constexpr float PRESS_SPEED = 3.0f;

    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string offAnimationName = "off";
    std::string onAnimationName = "on";
    std::string turningAnimationName = "turning";

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    bool WantsUpdate() const override { return false; }

    virtual void SwitchPressed() = 0;
    void PlayOnAnimation();
    void PlayOffAnimation();
    void PlaySwitchingAnimation();

    // Whether a ball moving at `velocityX` presses a switch facing `facingScaleX`.
    static bool Presses(float facingScaleX, float velocityX);
    // The clip last set on the switch's track (empty before the first).
    const std::string& currentClip() const { return currentClip_; }
    int presses() const { return presses_; }

protected:
    void Play(const std::string& clip, bool loop);

private:
    std::string currentClip_;
    int presses_ = 0;
};
