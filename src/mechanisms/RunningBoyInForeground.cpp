/*
 * Takes the boy through standing, crouching, running and a last crouch as a state machine driven
 * by Update. Standing ends by time, the crouch when the watched object passes the mark, and the
 * run at the final mark. During a change of pose the state is CHANGING, in which Update does
 * nothing, and the callback given to the animation call sets the next state.
 */
#include "mechanisms/RunningBoyInForeground.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

CF_REGISTER_COMPONENT(RunningBoyInForeground);

void RunningBoyInForeground::Fields(platform::FieldVisitor& f) {
    BoyAnimationController::Fields(f);
    f.Field("chnagePositionTranfsorm", chnagePositionTranfsorm);
    f.Field("followObjectTranform", followObjectTranform);
    f.Field("finalTranform", finalTranform);
    f.Field("speed", speed, platform::FieldRange::Length());
}

void RunningBoyInForeground::Start() {
    BoyAnimationController::Start();
    StartState();
}

void RunningBoyInForeground::StartState() {
    StartStandingLoop();
    switchTime = STANDING_TIME;
    state = BoyState::STANDING;
}

void RunningBoyInForeground::Update() {
    const float dt = platform::Time::deltaTime();
    switch (state) {
        case BoyState::STANDING: Standing(dt); break;
        case BoyState::CROUCH: Crouching(); break;
        case BoyState::MOVING: Moving(dt); break;
        default: break;
    }
}

void RunningBoyInForeground::Standing(float dt) {
    switchTime -= dt;
    // The wait counts down from 3 s by frame times, and the change starts on the first frame that
    // takes it below zero.
    if (switchTime >= 0.0f)
        return;
    state = BoyState::CHANGING;
    StandToCrouch([this] { state = BoyState::CROUCH; });
}

void RunningBoyInForeground::Crouching() {
    if (!followObjectTranform || !chnagePositionTranfsorm)
        return;
    // Only x is compared, and an object exactly at the mark hasn't passed it yet.
    if (followObjectTranform->position().x <= chnagePositionTranfsorm->position().x)
        return;
    state = BoyState::CHANGING;
    CrouchToRun([this] { state = BoyState::MOVING; });
}

void RunningBoyInForeground::Moving(float dt) {
    auto p = transform()->position();
    // At speed 10, a frame of 0.02 s moves him 0.2 units; without finalTranform the run has no
    // end.
    p.x += speed * dt;
    transform()->SetPosition(p);
    if (!finalTranform || p.x <= finalTranform->position().x)
        return;
    state = BoyState::CHANGING;
    RunToCrouch([this] { state = BoyState::FINISHED; });
}

// Also leads out of FINISHED, a state that Update itself doesn't leave.
void RunningBoyInForeground::ResetState() {
    BoyAnimationController::ResetState();
    transform()->SetPosition(intialScenePosition);
    StartState();
}

void RunningBoyInForeground::Report(nlohmann::json& out) const {
    const auto at = transform()->position();
    out["creatures"][gameObject()->name] = {{"state", platform::EnumName(state)},
                                            {"position", {at.x, at.y}},
                                            {"active", gameObject()->activeInHierarchy()}};
}
