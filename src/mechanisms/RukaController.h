#pragma once

#include <memory>

#include "mechanisms/ControlObjectFinished.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"

namespace platform {
class Collider2D;
class Transform;
}  // namespace platform
class CameraController;
class TheBall;

// A giant open hand carrying the flag and the cup on its palm. When the golfer
// lands beside a ball lying there, the hand sways once with all three on it
// and comes back to rest.
class RukaController : public ControlObjectFinished, public platform::Reportable {
    CF_COMPONENT(RukaController)
public:
    static constexpr float swayAngle = 1.3f;
    static constexpr float cameraMoveTime = 3.0f;

    platform::Ref<platform::Transform> hand;
    platform::Ref<platform::Transform> flagAndHole;
    platform::Ref<platform::Collider2D> floorCollider;

    void Fields(platform::FieldVisitor& f) override;
    void Report(nlohmann::json& state) const override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

    bool IsControlObjectTriggered(platform::Collider2D* ballCollider) override;
    void ExecuteControl() override;
    // Sway stopped: everything back on its own parent, the hand level.
    void ResetState() override;

    float handAngle() const;
    bool swaying() const { return inSway; }
    float firstAngle() const { return rotateAngle; }

private:
    platform::Routine Sway();
    platform::Routine Rotate(float from, float to, float time);
    void SetHandAngle(float degrees);
    void RestoreParents();

    platform::Ref<TheBall> ball;
    platform::Ref<CameraController> cameraController;
    platform::Ref<platform::Transform> ballTransform;
    platform::Ref<platform::Transform> originalParentBall;
    platform::Ref<platform::Transform> originalZuckoparent;
    platform::Ref<platform::Transform> originalHoleParent;
    const float animationTime = 1.0f;
    float rotateAngle = swayAngle;
    bool inSway = false;
    // Raised by each trip of the golfer, so a landing from an earlier trip does nothing.
    std::shared_ptr<int> trip = std::make_shared<int>(0);
};
