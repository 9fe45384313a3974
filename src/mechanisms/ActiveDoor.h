#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace platform {
class Transform;
}
class RurevController;
class TheBall;

// A sliding door on a slow rhythm (open 35 s, shut 35 s) that snaps open when
// the golfer walks up to it on his way to the ball, or stands in it.
class ActiveDoor : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(ActiveDoor)
public:
    enum class State : int { CLOSING = 0, OPENING = 1, OPEN = 2, CLOSED = 3, FASTOPENING = 4 };

    platform::Ref<RurevController> rurev;
    platform::Ref<TheBall> ball;
    State currentState = State::CLOSED;
    const float normalMoveTime = 2.2f;
    const float fastMoveTime = 0.4f;
    const float switchStateTime = 35.0f;
    float timeToSwitch = 35.0f;
    const float fastOpenDistance = 1.0f;
    const float minOpenDistance = 0.35f;
    platform::Ref<platform::Transform> door;
    platform::Ref<platform::Transform> openPosition;
    platform::Ref<platform::Transform> closedPosition;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void FixedUpdate() override;
    void Report(nlohmann::json& state) const override;

private:
    void MoveTo(platform::Transform* target, float time, State endState);
    platform::Routine Move(platform::Vector3 from, platform::Vector3 to, float time, State endState);

    platform::Coroutine movement_;
};
