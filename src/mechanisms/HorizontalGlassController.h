#pragma once

#include <memory>
#include <string>

#include "mechanisms/ControlObjectResume.h"
#include "platform/engine/Reportable.h"

namespace platform {
class AudioSource;
class Collider2D;
class SkeletonAnimation;
class Transform;
}  // namespace platform

// A pane of glass lying flat (a skylight). A slow ball lies on it until the
// golfer lands on it and falls through with it; a fast ball or a golfer flying
// into it from either side breaks it.
class HorizontalGlassController : public ControlObjectResume, public platform::Reportable {
    CF_COMPONENT(HorizontalGlassController)
public:
    // Vertical speeds beyond these break the pane instead of resting on it.
    static constexpr float breakUpSpeed = 5.0f;
    static constexpr float breakDownSpeed = -5.0f;

    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string wholeAnimationName;
    std::string breakUpAnimationName;
    std::string breakDownAnimationName;
    platform::Ref<platform::Collider2D> glassCollider;
    platform::Ref<platform::Collider2D> topRurevBreakZone;
    platform::Ref<platform::Transform> leftLimitPosition;
    platform::Ref<platform::Transform> rightLimitPosition;

    void Fields(platform::FieldVisitor& f) override;
    void Report(nlohmann::json& state) const override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;

    bool IsControlObjectTriggered(platform::Collider2D* ballCollider, platform::Vector2 ballPosition) override;
    void ExecuteControl(TheBall* ball) override;
    // Whole again; the golfer is no longer on his way to the pane.
    void ResetState() override;

    bool isBroken() const { return broken; }
    bool isRurevComing() const { return rurevComing; }
    // Where a ball at `at` restarts when the pane lets it go.
    platform::Vector3 ReleasePoint(platform::Vector3 at) const;

private:
    void Break(bool upwards);
    void ReleaseBall();
    void TouchDown();
    void SetPaneSolid(bool solid);
    bool InBreakZone(platform::Vector3 p) const;

    platform::Ref<TheBall> ball;
    platform::Ref<platform::AudioSource> audioSource;
    bool broken = false;
    bool rurevComing = false;
    // Raised by each trip of the golfer, so a landing from an earlier trip does nothing.
    std::shared_ptr<int> trip = std::make_shared<int>(0);
};
