#pragma once

#include <string>

#include "hole/common/ResetableGameObject.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

namespace platform {
class AudioSource;
class Collider2D;
class SkeletonAnimation;
}  // namespace platform
class TheBall;
class RurevController;

// A vertical glass pane. A fast ball (over 5 units/s across it) or the golfer
// walking into it breaks it towards the way it was hit; a slower ball meets
// the solid pane and bounces off. The break is announced once.
class GlassController : public ResetableGameObject, public platform::Reportable {
    CF_COMPONENT(GlassController)
public:
    static constexpr float BREAK_SPEED = 5.0f;

    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string wholeAnimationName = "whole";
    std::string breakLeftToRightAnimationName = "break_ltr";
    std::string breakRightToLeftAnimationName = "break_rtl";
    // The solid pane: off except while a slow ball is in the trigger.
    platform::Ref<platform::Collider2D> glassCollider;
    // Where the golfer walking into the glass breaks it.
    platform::Ref<platform::Collider2D> breakZone;
    bool broken = false;
    platform::Event<> glassBroken;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
    void ResetState() override;
    void Report(nlohmann::json& state) const override;

    // Breaks a whole pane towards the right (or left) and announces it.
    void Break(bool leftToRight = true);
    int bounces() const { return bounces_; }

private:
    platform::Ref<TheBall> ball;
    platform::Ref<RurevController> player;
    platform::Ref<platform::AudioSource> audioSource_;
    int bounces_ = 0;
};
