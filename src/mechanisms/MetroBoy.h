#pragma once

#include "mechanisms/BoyAnimationController.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Vector3.h"

namespace platform {
class Transform;
}

// The boy on the far platform of the metro. He stands until the train brings
// the ball; then he crouches, and a little later runs off to the right and is
// gone past his mark. A metro switch that names his object as its boy reaches
// him through its hooks, which he fills himself.
class MetroBoy : public BoyAnimationController, public platform::Reportable {
    CF_COMPONENT(MetroBoy)
public:
    platform::Ref<platform::Transform> disapearTransform;
    float speed = 4.0f;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    // Standing, not running, shown, on his mark; a run-away still pending
    // (called by name after a delay) is cancelled.
    void ResetState() override;
    void Report(nlohmann::json& state) const override;

    // Crouches, calling `ready` once down.
    void GetReadyToRun(Action ready);
    // Sets off; he moves once the crouch-to-run clip has ended.
    void RunAway();

    bool running() const { return startedRunning; }

private:
    void HookUpMetroSwitches();

    bool startedRunning = false;
    platform::Vector3 initialScenePosition;
};
