#pragma once

#include "mechanisms/BaseSwitchController.h"
#include "platform/engine/Reportable.h"

class CarryingMechanismController;

// The barrel conveyor's switch: each press steps the conveyor through
// reverse, stop and run again.
class SwitchController : public BaseSwitchController, public platform::Reportable {
    CF_COMPONENT(SwitchController)
public:
    platform::Ref<CarryingMechanismController> carryingMechanism;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void SwitchPressed() override;
    void ResetState() override;
    void Report(nlohmann::json& state) const override;
};
