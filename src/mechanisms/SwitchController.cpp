/*
 * Passes a press on to the conveyor and turns the number it returns into the switch's clip.
 */
#include "mechanisms/SwitchController.h"

#include "mechanisms/CarryingMechanismController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "services/AchievementManager.h"

CF_REGISTER_COMPONENT(SwitchController);

void SwitchController::Fields(platform::FieldVisitor& f) {
    BaseSwitchController::Fields(f);
    f.Field("carryingMechanism", carryingMechanism);
}

void SwitchController::Start() {
    BaseSwitchController::Start();
    PlayOnAnimation();
}

void SwitchController::SwitchPressed() {
    if (!carryingMechanism)
        return;
    // The conveyor reacts first and its answer picks the clip: 1 plays switching, 0 plays off, and
    // other values play on and try the achievement. With no conveyor a press does nothing.
    const int direction = carryingMechanism->switchPressed();
    if (direction == 1) {
        PlaySwitchingAnimation();
        return;
    }
    if (direction == 0) {
        PlayOffAnimation();
        return;
    }
    PlayOnAnimation();
    if (AchievementManager::instance)
        AchievementManager::instance->TryToTriggerAchievement(AchievementManager::AchievementID::ButtonHitBarrels);
}

void SwitchController::ResetState() {
    if (carryingMechanism)
        carryingMechanism->SetInitialPosition();
    // The same clip as in Start, played even when no conveyor is set.
    PlayOnAnimation();
}

void SwitchController::Report(nlohmann::json& state) const {
    state["switches"][gameObject()->name] = {{"clip", currentClip()}, {"presses", presses()}};
}
