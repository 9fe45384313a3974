/*
 * Switches a collider when the ball enters the trigger. Start first puts the collider in the
 * opposite of the configured state, so the first entry makes a visible change and later ones set
 * the same value again.
 */
#include "mechanisms/ColliderController.h"

#include "hole/common/Tags.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(ColliderController);

void ColliderController::Fields(platform::FieldVisitor& f) {
    f.Field("collider", collider);
    f.Field("enableOrDisable", enableOrDisable);
}

void ColliderController::Start() {
    if (collider)
        collider->SetEnabled(!enableOrDisable);
}

void ColliderController::OnTriggerEnter2D(platform::Collider2D& other) {
    if (collider && other.CompareTag(Tags::BALL))
        collider->SetEnabled(enableOrDisable);
}

void ColliderController::Report(nlohmann::json& state) const {
    state["flaps"][gameObject()->name] = {{"colliderEnabled", collider && collider->enabled()}};
}
