#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class Transform;
}

// Garbage bags drifting left on a slow current and coming round again at the
// right: the first bag and evenly spaced copies of it.
class CarryingGarbageController : public platform::Behaviour {
    CF_COMPONENT(CarryingGarbageController)
public:
    platform::Ref<platform::Transform> garbageBag;
    platform::Ref<platform::Transform> leftLimit;
    platform::Ref<platform::Transform> rightLimit;
    float speed = 1.0f;
    int numberOfBags = 1;
    std::vector<platform::Ref<platform::Transform>> bags;

    void Fields(platform::FieldVisitor& f) override;
    void Awake() override;
    void FixedUpdate() override;
};
