/*
 * Awards the basketball achievement when the ball leaves this trigger on its way down.
 */
#include "services/BasketaballAchievement.h"

#include "hole/common/Tags.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "services/AchievementManager.h"

CF_REGISTER_COMPONENT(BasketaballAchievement);

void BasketaballAchievement::OnTriggerExit2D(platform::Collider2D& other) {
    if (!other.CompareTag(Tags::BALL)) return;
    platform::Rigidbody2D* body = other.attachedRigidbody();
    // A ball leaving upwards or level does not count, so it has to drop out of the trigger.
    if (!body || body->velocity().y >= 0.0f || !AchievementManager::instance) return;
    AchievementManager::instance->SendAchievement(AchievementManager::AchievementID::BasketBall);
}
