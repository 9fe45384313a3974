#pragma once

#include "mechanisms/ControlObjectResume.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Vector3.h"

namespace platform {
class BoxCollider2D;
class SpriteMask;
class SpriteRenderer;
class Transform;
}  // namespace platform
class CameraController;

// A strip escalator: a row of step sprites shifting right (and up on the
// slope) that jumps back one step width to look endless. The ball, and the
// golfer when he stands by, are moved along the treads to the top end.
class SimpleMoovinSteps : public ControlObjectResume, public platform::Reportable {
    CF_COMPONENT(SimpleMoovinSteps)
public:
    platform::Ref<platform::SpriteRenderer> stepPrefab;
    int startCount = 0;
    int middleCount = 0;
    int endCount = 0;
    int minOrderInLayer = 0;
    float stepWidth = 1.0f;
    float stepVerticalMove = 0.5f;
    float speed = 1.0f;
    platform::Ref<platform::SpriteMask> maskStart;
    platform::Ref<platform::SpriteMask> maskEnd;
    platform::Ref<platform::BoxCollider2D> triggerCollider;
    platform::Ref<platform::BoxCollider2D> rurevShouldRideCollider;
    float cameraZPozition = -10.0f;

    void Fields(platform::FieldVisitor& f) override;
    // Adds this mechanism's state under its kind and object name.
    void Report(nlohmann::json& state) const override;
    void Start() override;
    void FixedUpdate() override;
    bool WantsUpdate() const override { return true; }

    bool IsControlObjectTriggered(platform::Collider2D* ballCollider,
                                  platform::Vector2 ballPosition) override;
    void ExecuteControl(TheBall* ball) override;

    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerStay2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;

    platform::Transform* generatedSteps() const { return steps.get(); }
    bool carryingTheBall() const { return carryingBall; }
    bool carryingTheGolfer() const { return carryingRurev; }
    bool golferTravels() const { return rurevTravel; }

private:
    void Build();
    void MoveSteps(float dt);
    // The tread height under world x, or false when no step reaches it.
    bool TreadY(float x, float& y) const;
    void MoveAlong(platform::Transform* object, float dt, float offset);
    void StartCarrying();
    void CameraToEnd(float fromX);
    void TryStartGolferView();
    platform::Vector3 EndPoint() const;
    platform::Vector3 StartPoint() const;
    int StepCount() const { return startCount + middleCount + endCount; }

    platform::Ref<platform::Transform> steps;
    platform::Ref<TheBall> ball;
    platform::Ref<CameraController> cameraController;
    float stepRatio = 0.0f;
    bool carryingBall = false;
    bool rurevTravel = false;
    bool carryingRurev = false;
    bool cameraReady = false;
    float timeInCollider = 0.0f;
    float minTimeInCollider = 0.3f;
};
