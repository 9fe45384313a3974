/*
 * Takes control of a ball whose position lies inside the box and gives it back when the ball's
 * collider leaves. controllTaken links the two ends: the trigger test sets it, and the exit
 * callback acts only while it is set, then clears it.
 */
#include "mechanisms/PlatformKepper.h"

#include "hole/common/Tags.h"
#include "hole/common/TheBall.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(PlatformKepper);

void PlatformKepper::Start() {
    kepperCollider = GetComponent<platform::Collider2D>();
}

bool PlatformKepper::IsControlObjectTriggered(platform::Collider2D*, platform::Vector2 ballPosition) {
    controllTaken = enabled() && kepperCollider && kepperCollider->OverlapPoint(ballPosition);
    return controllTaken;
}

void PlatformKepper::ExecuteControl(TheBall* ball) {
    if (ball)
        ball->ActiveWaiting();
}

void PlatformKepper::OnTriggerExit2D(platform::Collider2D& other) {
    // Other objects leaving the box, or a ball that wasn't taken, must not end the control.
    if (!controllTaken || !other.CompareTag(Tags::BALL))
        return;
    TheBall* ball = other.GetComponent<TheBall>();
    if (ball)
        ball->ContinueMotion();
    controllTaken = false;
    ControlFinished();
}

void PlatformKepper::Report(nlohmann::json& state) const {
    state["keppers"][gameObject()->name] = {{"controllTaken", controllTaken}};
}
