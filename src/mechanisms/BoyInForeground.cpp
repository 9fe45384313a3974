/*
 * Runs a one-way pose sequence: StartState begins the standing loop and arms a countdown, Update
 * drains it, and the callback given to StandToCrouch sets the final state. Start and ResetState
 * both go through StartState, so a reset plays the sequence again from the beginning.
 */
#include "mechanisms/BoyInForeground.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

CF_REGISTER_COMPONENT(BoyInForeground);

void BoyInForeground::Start() {
    BoyAnimationController::Start();
    StartState();
}

void BoyInForeground::StartState() {
    StartStandingLoop();
    switchTime = STANDING_TIME;
    state = BoyState::STANDING;
}

void BoyInForeground::Update() {
    if (state != BoyState::STANDING)
        return;
    switchTime -= platform::Time::deltaTime();
    if (switchTime >= 0.0f)
        return;
    // Set before the animation is requested, so the next Update returns early and each countdown
    // asks for one crouch.
    state = BoyState::CHANGING;
    StandToCrouch([this] { state = BoyState::CROUCH; });
}

void BoyInForeground::ResetState() {
    BoyAnimationController::ResetState();
    transform()->SetPosition(intialScenePosition);
    StartState();
}

void BoyInForeground::Report(nlohmann::json& out) const {
    const auto at = transform()->position();
    out["creatures"][gameObject()->name] = {{"state", platform::EnumName(state)},
                                            {"position", {at.x, at.y}},
                                            {"active", gameObject()->activeInHierarchy()}};
}
