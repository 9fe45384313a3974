#pragma once

#include "mechanisms/BaseSwitchController.h"
#include "platform/engine/Event.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"

namespace platform {
class Transform;
}
class AdvanceFlyingGrid;

// A door the ball opens and shuts through its switch. While shut it takes its
// node out of the flying grid, so the golfer's routes go round it.
class SwitchDoorController : public BaseSwitchController, public platform::Reportable {
    CF_COMPONENT(SwitchDoorController)
public:
    enum class State : int { OPEN = 0, CLOSED = 1, SWITCHING = 2 };
    static constexpr float MOVE_TIME = 2.0f;

    platform::Ref<platform::Transform> door;
    platform::Ref<platform::Transform> closedPosition;
    platform::Ref<platform::Transform> openedPosition;
    int nodeID = -1;
    State currentState = State::CLOSED;
    platform::Ref<AdvanceFlyingGrid> flyingGrid;
    // Called when the door starts to open / to close.
    platform::Event<> openAction;
    platform::Event<> closeAction;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void SwitchPressed() override;
    void ResetState() override;
    void Report(nlohmann::json& state) const override;

private:
    platform::Routine Move(platform::Vector3 from, platform::Vector3 to, State endState);
    void DisableNode();

    platform::Coroutine movement_;
};
