#pragma once

#include "mechanisms/ControlObjectFinished.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"

namespace platform {
class Collider2D;
class Transform;
}  // namespace platform
class TheBall;

// A platform that carries the resting ball and the golfer to a second point,
// once per scene load: a level reset neither moves it back nor re-arms it.
class SinglePlatform : public ControlObjectFinished, public platform::Reportable {
    CF_COMPONENT(SinglePlatform)
public:
    platform::Ref<platform::Collider2D> triggerCollider;
    platform::Ref<platform::Transform> secondPlatformPos;

    void Fields(platform::FieldVisitor& f) override;
    // Adds this mechanism's state under its kind and object name.
    void Report(nlohmann::json& state) const override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

    bool IsControlObjectTriggered(platform::Collider2D* ballCollider) override;
    void ExecuteControl() override;
    // A reset during the ride stops it where it is and gives ball and golfer
    // back their parents, so the old ride cannot end a stroke of the new try.
    void ResetState() override;

    bool triggered() const { return platformTriggered; }
    bool riding() const { return isRiding; }

private:
    platform::Routine Ride();
    void RestoreParents();

    platform::Ref<TheBall> ball;
    platform::Ref<platform::Transform> originalParentRurev;
    platform::Ref<platform::Transform> originalParentBall;
    bool platformTriggered = false;
    bool isRiding = false;
    const float movePlatformTime = 2.0f;
};
