/*
 * Runs a sliding door as a state machine stepped in FixedUpdate. Each step first checks whether
 * the golfer's position calls for a quick opening, then counts down the slow open and shut rhythm.
 * Both start a movement through MoveTo, and the Move coroutine sets the resting state once the
 * door has arrived. The timer runs only while the door rests in OPEN or CLOSED, so travel time is
 * not part of the 35 seconds.
 */
#include "mechanisms/ActiveDoor.h"

#include <cmath>

#include "golfer/RurevController.h"
#include "hole/common/CommonConstants.h"
#include "hole/common/TheBall.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

CF_REGISTER_COMPONENT(ActiveDoor);

using platform::Vector3;

void ActiveDoor::Fields(platform::FieldVisitor& f) {
    f.Field("rurev", rurev);
    f.Field("ball", ball);
    f.Field("door", door);
    f.Field("openPosition", openPosition);
    f.Field("closedPosition", closedPosition);
}

void ActiveDoor::Start() {
    if (!rurev)
        rurev = platform::FindObjectOfType<RurevController>();
    if (!ball)
        ball = platform::FindObjectOfType<TheBall>();
    currentState = State::CLOSED;
    timeToSwitch = switchStateTime;
}

namespace {

// Standing exactly in line with the door counts as its right-hand side.
float SideOf(float doorX, float x) {
    return doorX - x < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

void ActiveDoor::FixedUpdate() {
    if (!rurev || !ball || !door)
        return;
    const float x = transform()->position().x;
    const float golferX = rurev->transform()->position().x;
    // Distance is taken from the door panel, which moves, while the sides below are judged from
    // this object's own position.
    const float d = std::fabs(golferX - door->position().x);
    const bool apart = SideOf(x, ball->transform()->position().x) != SideOf(x, golferX);
    // OPENING counts as shut so that a slow opening can be overtaken by the fast one. FASTOPENING
    // is left out, or the move would restart on each step.
    const bool shut = currentState == State::CLOSING || currentState == State::OPENING || currentState == State::CLOSED;
    // A golfer 0.8 away opens the door if the ball is on the other side (0.8 < 1.0), but not if it
    // is on his own side, where he must come within 0.35.
    if (shut && ((apart && d < fastOpenDistance) || d < minOpenDistance)) {
        currentState = State::FASTOPENING;
        // Refilled now so that the door stays open for the full time once it arrives.
        timeToSwitch = switchStateTime;
        MoveTo(openPosition.get(), fastMoveTime, State::OPEN);
        return;
    }
    if (currentState != State::OPEN && currentState != State::CLOSED)
        return;
    timeToSwitch -= platform::Time::fixedDeltaTime();
    if (timeToSwitch > 0.0f)
        return;
    timeToSwitch = switchStateTime;
    if (currentState == State::CLOSED) {
        currentState = State::OPENING;
        MoveTo(openPosition.get(), normalMoveTime, State::OPEN);
    } else {
        currentState = State::CLOSING;
        MoveTo(closedPosition.get(), normalMoveTime, State::CLOSED);
    }
}

void ActiveDoor::MoveTo(platform::Transform* target, float time, State endState) {
    // Two movements at once would pull the door both ways, and the older one could set its end
    // state over the newer.
    StopCoroutine(movement_);
    if (!target || !door)
        return;
    movement_ = StartCoroutine(Move(door->position(), target->position(), time, endState));
}

platform::Routine ActiveDoor::Move(Vector3 from, Vector3 to, float time, State endState) {
    const float start = platform::Time::time();
    // Progress is elapsed time over duration: 1.1 s into a 2.2 s move gives 0.5, which the curve
    // then eases.
    for (float p = 0.0f; p <= 1.0f; p = (platform::Time::time() - start) / time) {
        if (door)
            door->SetPosition(Vector3::Lerp(from, to, Commons::CommonConstants::SMOOTH_ANIMATION_CURVE.Evaluate(p)));
        co_await platform::WaitForNextFrame{};
    }
    // The loop ends on the first frame past 1, so the exact end position is set here.
    if (door)
        door->SetPosition(to);
    currentState = endState;
}

void ActiveDoor::Report(nlohmann::json& state) const {
    // Indexed by the enum's value, so the order must match State.
    static const char* names[] = {"CLOSING", "OPENING", "OPEN", "CLOSED", "FASTOPENING"};
    state["doors"][gameObject()->name] = {{"currentState", names[static_cast<int>(currentState)]}};
}
