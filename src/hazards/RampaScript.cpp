/*
 * Multiplies the speed of a ball that enters the trigger moving right fast enough.
 */
#include "hazards/RampaScript.h"

#include "hole/common/Tags.h"
#include "hole/common/TheBall.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(RampaScript);

void RampaScript::Start() {
    ball = platform::FindObjectOfType<TheBall>();
}

void RampaScript::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag(Tags::BALL) || !ball)
        return;
    // The sign of x counts and y does not: x = 3 is boosted, x = -3 is not.
    if (ball->GetVelocity().x > MIN_SPEED)
        ball->Faster(BOOST);
}
