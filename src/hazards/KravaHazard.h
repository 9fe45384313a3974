#pragma once

#include <memory>
#include <string>

#include "hazards/DelayedHazard.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"

namespace platform {
class AudioSource;
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;
}  // namespace platform

// A cow grazing by the fairway: a ball that comes to rest in front of her
// muzzle is eaten (the ball goes when she bites, the hole gets it back a
// second later).
class KravaHazard : public DelayedHazard, public platform::Reportable {
    CF_COMPONENT(KravaHazard)
public:
    // The event text of the bite in the eating clip.
    static constexpr const char* BITE_EVENT = "Njam";
    static constexpr float SWALLOW_TIME = 1.0f;

    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string idleAnimationName = "idle";
    std::string eatBallAnimationName = "eat";
    platform::Ref<platform::Collider2D> eatBallArea;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

    // Only the ball's centre counts, not its outline.
    bool IsHazardTriggered(platform::Collider2D* ballCollider, platform::Vector2 ballPosition) override;
    void ExecuteHazard(RurevController* player, TheBall* ball) override;
    void Report(nlohmann::json& state) const override;

    bool isEating() const { return eating_; }

private:
    void OnEatEvent(const platform::AnimationEvent& e);
    void OnEatComplete();
    platform::Routine Swallow();

    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<TheBall> ball_;
    bool eating_ = false;
    bool bitten_ = false;
};
