#pragma once

#include "mechanisms/ControlObjectResume.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"

namespace platform {
class AudioSource;
class Collider2D;
class Transform;
}  // namespace platform
class TheBall;

// A pipe: a ball resting at its mouth disappears inside, rolls audibly for a
// fixed time and drops out of the exit, with the exit's push when it has one.
class PipeControlPair : public ControlObjectResume, public platform::Reportable {
    CF_COMPONENT(PipeControlPair)
public:
    platform::Ref<platform::Transform> exitPoint;
    platform::Ref<platform::Collider2D> triggerCollider;
    // (0, 0): the ball leaves with no velocity imposed (it falls from the exit).
    platform::Vector2 exitVeclocity;
    platform::Ref<platform::AudioSource> audioSource;
    const float transferTime = 2.4f;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    bool WantsUpdate() const override { return false; }
    void Report(nlohmann::json& state) const override;

    bool IsControlObjectTriggered(platform::Collider2D* ballCollider, platform::Vector2 ballPosition) override;
    void ExecuteControl(TheBall* ball) override;
    // A restart during a transfer drops it (the hole puts the ball back itself).
    void ResetState() override;

    bool transferring() const { return transferring_; }
    int transfers() const { return transfers_; }

private:
    platform::Routine Transfer();
    platform::Routine PipeSound();
    void StopSound();

    platform::Ref<TheBall> ball;
    platform::Coroutine soundCourtine;
    bool transferring_ = false;
    int transfers_ = 0;
};
