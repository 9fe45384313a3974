#pragma once

#include <memory>
#include <string>

#include "mechanisms/ControlObjectResume.h"
#include "platform/engine/Reportable.h"

namespace platform {
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
class Transform;
struct AnimationEvent;
}  // namespace platform

// A grazing cow that flicks a ball resting behind it away with its tail. It
// finishes the chew it is in (hurried), then swings; the ball flies at the
// tail's hit and the hole watches it again.
class CowTail : public ControlObjectResume, public platform::Reportable {
    CF_COMPONENT(CowTail)
public:
    static constexpr float hurryTimeScale = 4.0f;
    static constexpr float hitTimeScale = 3.0f;
    static constexpr const char* hitEvent = "Hit_Krava_Rep";

    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string idleAnimationName;
    std::string tailHitAnimationName;
    platform::Ref<platform::Collider2D> tailHitArea;
    platform::Ref<platform::Transform> startBallHitPosition;

    void Fields(platform::FieldVisitor& f) override;
    void Report(nlohmann::json& state) const override;
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    bool IsControlObjectTriggered(platform::Collider2D* ballCollider, platform::Vector2 ballPosition) override;
    void ExecuteControl(TheBall* ball) override;
    // Back to grazing at normal speed; a flick under way hits nothing.
    void ResetState() override;

    bool waitingToHit() const { return shouldHitBall; }

private:
    void OnComplete(platform::TrackEntry& entry);
    void OnHitEvent(platform::TrackEntry& entry, const platform::AnimationEvent& e);
    void Idle();

    platform::Ref<TheBall> ball;
    bool shouldHitBall = false;
    bool listening = false;
};
