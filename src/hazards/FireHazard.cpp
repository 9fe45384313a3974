/*
 * Catches a ball whose collider touches the hazard's own, and reports completion within
 * ExecuteHazard itself, with no animation or wait in between.
 */
#include "hazards/FireHazard.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(FireHazard);

void FireHazard::Start() {
    hazardCollider = GetComponent<platform::Collider2D>();
}

bool FireHazard::IsHazardTriggered(platform::Collider2D* ballCollider, platform::Vector2) {
    return ballCollider && hazardCollider && ballCollider->IsTouching(hazardCollider.get());
}

void FireHazard::ExecuteHazard(RurevController*, TheBall*) {
    HazardFinished();
}
