/*
 * Answers whether the ball's collider touches the one found on this object at start, and reports
 * the hazard finished inside ExecuteHazard itself, without waiting.
 */
#include "hazards/WaterHazard.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(WaterHazard);

void WaterHazard::Start() {
    hazardCollider = GetComponent<platform::Collider2D>();
}

bool WaterHazard::IsHazardTriggered(platform::Collider2D* ballCollider, platform::Vector2) {
    return ballCollider && hazardCollider && ballCollider->IsTouching(hazardCollider.get());
}

void WaterHazard::ExecuteHazard(RurevController*, TheBall*) {
    HazardFinished();
}
