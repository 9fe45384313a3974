/*
 * Marks the shot as unlucky when the ball enters the trigger, looking the ball component up once
 * and reusing it on later entries.
 */
#include "hazards/UnluckyShotTrigger.h"

#include "hole/common/Tags.h"
#include "hole/common/TheBall.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(UnluckyShotTrigger);

void UnluckyShotTrigger::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag(Tags::BALL))
        return;
    if (!ball)
        ball = other.GetComponent<TheBall>();
    if (ball)
        ball->SetUnLuckyShot();
}
