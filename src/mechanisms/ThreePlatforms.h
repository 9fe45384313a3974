#pragma once

#include "mechanisms/ControlObjectFinished.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace platform {
class Collider2D;
class Transform;
}  // namespace platform
class CameraController;
class TheBall;

// Two platforms moving in opposite directions: the one holding the ball goes
// down while the other comes up. Rides once until the next level reset.
class ThreePlatforms : public ControlObjectFinished, public platform::Reportable {
    CF_COMPONENT(ThreePlatforms)
public:
    platform::Ref<platform::Transform> FirstPlatform;
    platform::Ref<platform::Transform> SecondPlatform;
    platform::Ref<platform::Transform> FirstPlatformBotPos;
    platform::Ref<platform::Transform> SecondPlatformTopPos;
    platform::Ref<platform::Collider2D> triggerCollider;

    void Fields(platform::FieldVisitor& f) override;
    // Adds this mechanism's state under its kind and object name.
    void Report(nlohmann::json& state) const override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

    bool IsControlObjectTriggered(platform::Collider2D* ballCollider) override;
    void ExecuteControl() override;
    // Re-arms the platforms and puts them back; a ride or camera glide still
    // running is stopped and ball and golfer get their parents back.
    void ResetState() override;

    bool triggered() const { return platformTriggered; }
    bool riding() const { return isRiding; }

private:
    void StartRide();
    platform::Routine Ride();
    void RestoreParents();

    platform::Ref<TheBall> ball;
    platform::Ref<CameraController> cameraController;
    platform::Ref<platform::Transform> originalParentRurev;
    platform::Ref<platform::Transform> originalParentBall;
    platform::Vector3 initialPositionFirst;
    platform::Vector3 initialPositionSecond;
    bool platformTriggered = false;
    // The ride starts once per trigger: on the landing, or on arrival after a walk.
    bool rideStarted = false;
    bool isRiding = false;
    const float movePlatformTime = 2.0f;
};
