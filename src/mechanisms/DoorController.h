#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

namespace platform {
class AnimationState;
class Collider2D;
class SkeletonAnimation;
class Transform;
}  // namespace platform

// A door on a timetable of ten intervals: even steps shut it, odd steps open
// it. It opens for the golfer whenever he walks into its area and keeps a
// timetabled opening from mattering after he has passed.
class DoorController : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(DoorController)
public:
    static constexpr int STEPS = 10;

    platform::Ref<platform::Transform> rurevTransform;
    // Seconds per step; a shorter list is padded with 0.
    std::vector<float> doorsSwitchInterval;
    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string doorAnimationOPEN = "open";
    std::string doorAnimationClose = "close";
    std::string doorAnimationClosing = "closing";
    std::string doorAnimationOpening = "opening";
    platform::Ref<platform::Collider2D> doorColider;
    platform::Ref<platform::Collider2D> rurevOpenArea;
    bool rurevPassing = false;
    bool rurevPassed = false;
    int index = 0;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void Report(nlohmann::json& state) const override;

    void SwitchDoor();
    bool colliderEnabled() const;
    int switches() const { return switches_; }

private:
    void Play(const std::string& once, const std::string& then);

    int switches_ = 0;
};
