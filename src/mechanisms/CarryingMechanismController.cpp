/*
 * Moves two strands of arms in opposite directions and takes them through a cycle of left, right
 * and stopped. Awake copies the arms and gathers their hands, Start gathers the keppers, and
 * FixedUpdate passes each physics step to Step. switchPressed sets the target direction and a
 * transition time, and on stopping or starting also switches hands, keppers and sound; Step then
 * blends currentSpeed towards the target. A speedDifference of zero tells Step that a transition
 * is new and its starting values must still be taken.
 */
#include "mechanisms/CarryingMechanismController.h"

#include <algorithm>

#include "mechanisms/CarryingBarrelHand.h"
#include "mechanisms/PlatformKepper.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

CF_REGISTER_COMPONENT(CarryingMechanismController);

using platform::Transform;
using platform::Vector3;

void CarryingMechanismController::Fields(platform::FieldVisitor& f) {
    f.Field("armWithBarrel", armWithBarrel);
    f.Field("armEmpty", armEmpty);
    f.Field("leftLimit", leftLimit);
    f.Field("rightLimit", rightLimit);
    f.Field("speed", speed);
    f.Field("numberOfHands", numberOfHands);
    f.Field("soundSource", soundSource);
}

namespace {

void PlaceX(Transform* t, float x, float y) {
    t->SetPosition({x, y, 0.0f});
}

}  // namespace

void CarryingMechanismController::Awake() {
    direction = -1;
    currentSpeed = -speed;
    if (!armWithBarrel || !armEmpty || !leftLimit || !rightLimit)
        return;
    const Vector3 right = rightLimit->position();
    // Read before any arm is placed: the empty strand keeps its own height, while the barrel
    // strand takes the right limit's.
    const float emptyY = armEmpty->position().y;
    PlaceX(armWithBarrel.get(), right.x, right.y);
    PlaceX(armEmpty.get(), right.x, emptyY);
    barrelArms.emplace_back(armWithBarrel.get());
    emptyArms.emplace_back(armEmpty.get());
    const int hands = std::max(1, numberOfHands);
    // With level limits 12 apart and 3 hands the gap is 4, so the arms of each strand start 0, 4
    // and 8 left of the right limit.
    const float d = Vector3::Distance(leftLimit->position(), right) / static_cast<float>(hands);
    for (int i = 1; i < hands; ++i) {
        const float x = right.x - d * static_cast<float>(i);
        if (platform::GameObject* copy =
                platform::SceneManager::Instantiate(armWithBarrel->gameObject(), armWithBarrel->parent())) {
            PlaceX(copy->transform(), x, right.y);
            barrelArms.emplace_back(copy->transform());
        }
        if (platform::GameObject* copy = platform::SceneManager::Instantiate(armEmpty->gameObject(), armEmpty->parent())) {
            PlaceX(copy->transform(), x, emptyY);
            emptyArms.emplace_back(copy->transform());
        }
    }
    // Runs after the copying, so the hands on copied arms are driven as well. An arm without a
    // hand still travels but is not in this list.
    for (auto& arm : barrelArms)
        if (auto* hand = arm->gameObject()->GetComponentInChildren<CarryingBarrelHand>())
            carryingBarrelhands.emplace_back(hand);
}

void CarryingMechanismController::Start() {
    // Searched in Start, once Awake has made the arm copies, so that the keppers on copied barrels
    // are found too.
    for (PlatformKepper* k : platform::FindObjectsOfType<PlatformKepper>(true)) platformKeppers.emplace_back(k);
}

void CarryingMechanismController::FixedUpdate() {
    Step(platform::Time::fixedDeltaTime());
}

void CarryingMechanismController::Step(float dt) {
    if (transitionTime != 0.0f) {
        // The first step of a transition fixes its length and the gap between the present speed
        // and the target; later steps only scale that gap down.
        if (speedDifference == 0.0f) {
            wholeTransitionTime = transitionTime;
            speedDifference = currentSpeed - speed * static_cast<float>(direction);
        }
        transitionTime = std::max(0.0f, transitionTime - dt);
        // With a speed of 2, reversing from left to right gives a difference of 2 * -1 - 2 = -4
        // over 3 seconds. At 1.5 seconds left the speed is 2 + 1.5 * -4 / 3 = 0, and with no time
        // left it is 2.
        currentSpeed = speed * static_cast<float>(direction) + transitionTime * speedDifference / wholeTransitionTime;
        if (transitionTime == 0.0f)
            speedDifference = 0.0f;
    }
    if (!leftLimit || !rightLimit)
        return;
    const float left = leftLimit->position().x;
    const float right = rightLimit->position().x;
    for (auto& arm : barrelArms) {
        if (!arm)
            continue;
        Vector3 p = arm->position();
        p.x += currentSpeed * dt;
        p.z = 0.0f;
        // The side is chosen by direction, not by the sign of currentSpeed. Just after a reversal
        // an arm may still slide past the left limit, and it comes back without wrapping.
        // Direction 0 goes with the right side because the cycle reaches it from 1, when the
        // barrels are still rolling right.
        if (direction < 0 && p.x < left)
            p.x = right + (p.x - left);
        else if (direction >= 0 && p.x > right)
            p.x = left + (p.x - right);
        arm->SetPosition(p);
    }
    for (auto& arm : emptyArms) {
        if (!arm)
            continue;
        Vector3 p = arm->position();
        // The minus sign runs this strand against the barrels at the same speed, transitions
        // included, so the limits at which it wraps are swapped.
        p.x -= currentSpeed * dt;
        p.z = 0.0f;
        if (direction <= 0 && p.x > right)
            p.x = left + (p.x - right);
        else if (direction > 0 && p.x < left)
            p.x = right + (p.x - left);
        arm->SetPosition(p);
    }
}

// Steps the cycle left, right, stopped and left again. The value returned is the target direction,
// while currentSpeed gets there only over the transition time.
int CarryingMechanismController::switchPressed() {
    float transition = 0.0f;
    if (direction == -1) {
        direction = 1;
        transition = 3.0f;
    } else if (direction == 1) {
        TurnOff();
        direction = 0;
        transition = 1.0f;
    } else {
        TurnOn();
        direction = -1;
        transition = 1.0f;
    }
    transitionTime = transition;
    // Makes Step measure the gap afresh. A press in the middle of a transition therefore starts
    // from the speed reached so far and causes no jump.
    speedDifference = 0.0f;
    return direction;
}

// The hands take one second to rise, the same time switchPressed gives the conveyor to come to a
// stop.
void CarryingMechanismController::TurnOff() {
    for (auto& hand : carryingBarrelhands)
        if (hand)
            hand->Collapse(1.0f);
    for (auto& k : platformKeppers)
        if (k)
            k->SetEnabled(false);
    if (soundSource)
        soundSource->Stop();
}

void CarryingMechanismController::TurnOn() {
    for (auto& hand : carryingBarrelhands)
        if (hand)
            hand->Expand(1.0f);
    for (auto& k : platformKeppers)
        if (k)
            k->SetEnabled(true);
    if (soundSource)
        soundSource->Play();
}

// A restart in the middle of a speed change must not finish that change: the
// conveyor runs at full speed left from the first step.
void CarryingMechanismController::SetInitialPosition() {
    direction = -1;
    currentSpeed = -speed;
    transitionTime = 0.0f;
    speedDifference = 0.0f;
    // A time of zero sets the lowered pose at once and ends any arm animation still running. The
    // arms keep their places along the conveyor.
    for (auto& hand : carryingBarrelhands)
        if (hand)
            hand->Expand(0.0f);
    for (auto& k : platformKeppers)
        if (k)
            k->SetEnabled(true);
    if (soundSource)
        soundSource->Play();
}

void CarryingMechanismController::Report(nlohmann::json& state) const {
    state["conveyors"][gameObject()->name] = {{"direction", direction}, {"currentSpeed", currentSpeed},
                                             {"arms", barrelArms.size()}};
}
