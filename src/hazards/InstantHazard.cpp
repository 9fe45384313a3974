/*
 * Turns a tagged ball entering the trigger into a call to the stored trigger callback, passing the
 * hazard itself, and forwards the hazard's end to the second callback.
 */
#include "hazards/InstantHazard.h"

#include "hole/common/Tags.h"
#include "platform/physics/Collider2D.h"

void InstantHazard::SetCallbacks(TriggerCallback trigger, Callback hazardFinished) {
    triggerCallback = std::move(trigger);
    hazardFinishedCallback = std::move(hazardFinished);
}

void InstantHazard::HazardFinished() {
    if (hazardFinishedCallback)
        hazardFinishedCallback();
}

void InstantHazard::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag(Tags::BALL) || !triggerCallback)
        return;
    triggerCallback(this);
}
