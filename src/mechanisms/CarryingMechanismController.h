#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

namespace platform {
class AudioSource;
class Transform;
}  // namespace platform
class CarryingBarrelHand;
class PlatformKepper;

// The barrel conveyor: a strand of arms with barrels runs sideways between two
// limits and wraps round, an empty strand runs the other way above it. Its
// switch reverses it, stops it and starts it again; every speed change is
// linear over the change's time.
class CarryingMechanismController : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(CarryingMechanismController)
public:
    platform::Ref<platform::Transform> armWithBarrel;
    platform::Ref<platform::Transform> armEmpty;
    platform::Ref<platform::Transform> leftLimit;
    platform::Ref<platform::Transform> rightLimit;
    float speed = 1.0f;
    int numberOfHands = 1;
    platform::Ref<platform::AudioSource> soundSource;

    // -1 runs left, 1 runs right, 0 stands.
    int direction = -1;
    float currentSpeed = 0.0f;
    float wholeTransitionTime = 0.0f;
    std::vector<platform::Ref<platform::Transform>> barrelArms;
    std::vector<platform::Ref<CarryingBarrelHand>> carryingBarrelhands;
    std::vector<platform::Ref<platform::Transform>> emptyArms;
    std::vector<platform::Ref<PlatformKepper>> platformKeppers;
    float transitionTime = 0.0f;
    float speedDifference = 0.0f;

    void Fields(platform::FieldVisitor& f) override;
    // The arm copies are made here, before the hole collects its mechanisms,
    // so that the kepper of every copied barrel is asked about a resting ball.
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Report(nlohmann::json& state) const override;

    // One step of the switch's cycle; returns the new direction.
    int switchPressed();
    // Back to running left at full speed at once (the level restart).
    void SetInitialPosition();

private:
    void Step(float dt);
    void TurnOff();
    void TurnOn();
};
