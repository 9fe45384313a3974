#pragma once

#include <string>

#include "mechanisms/SeagullAnimController.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Vector2.h"

namespace platform {
class Transform;
}
class RurevController;

// A seagull on the quay: it idles, walks up and down between its limits, and
// flies off when the golfer comes close or the ball hits it, leaving the
// picture beyond the level's corners. A hole reset sets it down again.
class SeagullController : public SeagullAnimController, public platform::Reportable {
    CF_COMPONENT(SeagullController)
public:
    enum class States { IDLE = 0, IDLE_MOVING = 1, FLYING = 2 };

    static constexpr float CAMERA_BOUNDS_OFFSET = 1.0f;
    static constexpr float WALKING_SPEED = 0.5f;
    // The golfer closer than this scares it off.
    static constexpr float FLY_OFF_DISTANCE = 1.2f;

    platform::Ref<platform::Transform> lowerLeftCornerLimit;
    platform::Ref<platform::Transform> upperRightCornerLimit;
    bool walkEnabled = false;
    platform::Ref<platform::Transform> leftWalkLimit;
    platform::Ref<platform::Transform> rightWalkLimit;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void ResetState() override;
    void Report(nlohmann::json& state) const override;

    States state() const { return currentState; }
    platform::Vector2 flightVelocity() const { return flyingSpeed; }
    float walkSpeed() const { return walkingSpeed; }
    float turnTime() const { return timeToTurn; }

private:
    void StartState();
    void NextLoop();
    void FlyOff();
    void TakeOff();
    void Walk(float dt);
    void Fly(float dt);
    void Face(float xDirection);
    bool BeyondCorners(float x) const;

    platform::Ref<RurevController> player;
    platform::Vector2 flyingSpeed;
    float timeToTurn = 0.0f;
    float walkingSpeed = WALKING_SPEED;
    States currentState = States::IDLE;
};

CF_ENUM_NAMES(SeagullController::States, "IDLE", "IDLE_MOVING", "FLYING");
