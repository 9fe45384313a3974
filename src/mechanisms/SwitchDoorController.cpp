/*
 * Moves a door between two marker positions each time its switch is pressed, and takes a grid node
 * out for as long as the door counts as shut. SwitchPressed starts the Move coroutine, which
 * writes the final state only after its last step; until then the state is SWITCHING and further
 * presses do nothing. ResetState cuts a running move short and goes back to the closed position
 * and state set by Start.
 */
#include "mechanisms/SwitchDoorController.h"

#include "flight/AdvanceFlyingGrid.h"
#include "hole/common/CommonConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

CF_REGISTER_COMPONENT(SwitchDoorController);

using platform::Vector3;

void SwitchDoorController::Fields(platform::FieldVisitor& f) {
    BaseSwitchController::Fields(f);
    f.Field("door", door);
    f.Field("closedPosition", closedPosition);
    f.Field("openedPosition", openedPosition);
    f.Field("nodeID", nodeID);
}

void SwitchDoorController::Start() {
    BaseSwitchController::Start();
    flyingGrid = platform::FindObjectOfType<AdvanceFlyingGrid>();
    currentState = State::CLOSED;
    if (door && closedPosition)
        door->SetPosition(closedPosition->position());
    DisableNode();
}

// A hole without a flying grid has no node to take out.
void SwitchDoorController::DisableNode() {
    if (flyingGrid)
        flyingGrid->DisableNode(nodeID);
}

void SwitchDoorController::SwitchPressed() {
    if (currentState == State::SWITCHING || !door || !closedPosition || !openedPosition)
        return;
    if (currentState == State::CLOSED) {
        // Set before the coroutine starts, so a press during the move is turned away above and two
        // moves never pull on the same door.
        currentState = State::SWITCHING;
        if (flyingGrid)
            flyingGrid->EnableNode();
        movement_ = StartCoroutine(Move(door->position(), openedPosition->position(), State::OPEN));
        openAction.Invoke();
        return;
    }
    currentState = State::SWITCHING;
    DisableNode();
    movement_ = StartCoroutine(Move(door->position(), closedPosition->position(), State::CLOSED));
    closeAction.Invoke();
}

platform::Routine SwitchDoorController::Move(Vector3 from, Vector3 to, State endState) {
    const float start = platform::Time::time();
    // With MOVE_TIME at 2, half a second in gives p = 0.25. The loop ends once p passes 1, so the
    // last frame may stop short of the target; the SetPosition after it closes that gap.
    for (float p = 0.0f; p <= 1.0f; p = (platform::Time::time() - start) / MOVE_TIME) {
        if (door)
            door->SetPosition(from + (to - from) * Commons::CommonConstants::SMOOTH_ANIMATION_CURVE.Evaluate(p));
        co_await platform::WaitForNextFrame{};
    }
    if (door)
        door->SetPosition(to);
    currentState = endState;
    PlayOffAnimation();
}

void SwitchDoorController::ResetState() {
    if (currentState == State::CLOSED)
        return;
    // The move has to stop first, or it would go on shifting the door and later write its own end
    // state over CLOSED.
    StopCoroutine(movement_);
    DisableNode();
    currentState = State::CLOSED;
    if (door && closedPosition)
        door->SetPosition(closedPosition->position());
}

void SwitchDoorController::Report(nlohmann::json& state) const {
    // Indexed by the State value, so the order must match the enum.
    static const char* names[] = {"OPEN", "CLOSED", "SWITCHING"};
    nlohmann::json& door = state["doors"][gameObject()->name];
    door = {{"currentState", names[static_cast<int>(currentState)]}, {"clip", currentClip()}};
    if (flyingGrid && flyingGrid->disabledNode())
        door["disabledNode"] = flyingGrid->disabledNode()->id;
    else
        door["disabledNode"] = nullptr;
}
