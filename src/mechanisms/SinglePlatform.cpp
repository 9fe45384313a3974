/*
 * Takes the ball and the golfer to a second point by making them children of the platform while a
 * coroutine moves it. A touch by the ball arms the ride, ExecuteControl walks the golfer to the
 * ball, and his arrival starts Ride, which ends with ControlFinished. Ride and ResetState share
 * RestoreParents, guarded by isRiding.
 */
#include "mechanisms/SinglePlatform.h"

#include "golfer/RurevController.h"
#include "hole/common/TheBall.h"
#include "mechanisms/PlatformMove.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(SinglePlatform);

void SinglePlatform::Fields(platform::FieldVisitor& f) {
    f.Field("triggerCollider", triggerCollider);
    f.Field("secondPlatformPos", secondPlatformPos);
}

void SinglePlatform::Start() {
    ball = platform::FindObjectOfType<TheBall>();
}

// Asking has a side effect: the first true answer sets platformTriggered, and later calls return
// false.
bool SinglePlatform::IsControlObjectTriggered(platform::Collider2D* ballCollider) {
    if (platformTriggered || !triggerCollider || !triggerCollider->IsTouching(ballCollider))
        return false;
    platformTriggered = true;
    return true;
}

void SinglePlatform::ExecuteControl() {
    if (!rurev || !ball)
        return;
    platform::Ref<SinglePlatform> self(this);
    rurev->MoveToBall(
        ball->transform()->position(),
        [self] {
            if (self)
                self->StartCoroutine(self->Ride());
        },
        nullptr, false);
}

platform::Routine SinglePlatform::Ride() {
    if (!ball || !rurev || !secondPlatformPos)
        co_return;
    // Marks the stored parents as valid; until then RestoreParents must not use them.
    isRiding = true;
    originalParentBall = ball->transform()->parent();
    originalParentRurev = rurev->transform()->parent();
    ball->transform()->SetParent(transform(), true);
    rurev->transform()->SetParent(transform(), true);
    co_await PlatformMove::Run(transform(), secondPlatformPos->position(), movePlatformTime);
    RestoreParents();
    ControlFinished();
}

void SinglePlatform::RestoreParents() {
    if (!isRiding)
        return;
    isRiding = false;
    if (ball)
        ball->transform()->SetParent(originalParentBall.get(), true);
    if (rurev)
        rurev->transform()->SetParent(originalParentRurev.get(), true);
}

void SinglePlatform::ResetState() {
    // Stopped first so Ride cannot resume after the parents are restored. Outside a ride
    // RestoreParents does nothing.
    StopAllCoroutines();
    RestoreParents();
}

void SinglePlatform::Report(nlohmann::json& state) const {
    state["platforms"][gameObject()->name] = {{"platformTriggered", platformTriggered}, {"riding", isRiding}};
}
