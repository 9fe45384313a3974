#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Vector3.h"

namespace platform {
class Collider2D;
class Transform;
}  // namespace platform
namespace com::quillonstudio::input {
class InputManager;
}
class TheBall;
class RurevController;
class CameraController;
class WalkOutOfCourse;
class InstantHazard;
class DelayedHazard;
class ControlObjectFinished;
class ControlObjectResume;
class ResetableGameObject;

// The referee of a hole: learns when a stroke starts, watches the ball in
// flight, decides what a resting ball means (holed, out, caught by a hazard,
// taken by a mechanism, or simply the end of the stroke), counts the strokes,
// resets the hole on request and hands over to the next hole when it is done.
class SceneController : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(SceneController)
public:
    enum class ControllerStates { IDLE = 0, BALLMOOVING = 1, PAUSEDMOOVING = 2 };

    // Margin outside the level rectangle at which a moving ball counts as lost.
    static constexpr float CAMERA_BOUNDS_OFFSET = 1.0f;
    static constexpr float playerHoleDistanceTriggerLucky = 12.5f;
    static constexpr float playerHoleDistanceTriggerUnLucky = 1.3f;
    static constexpr float ballHoleDistanceTriggerUnLucky = 0.5f;
    static constexpr int rurevAngryCount = 2;

    // Background colour entry of the in-game interface: light 0, medium 1,
    // dark 2, bluish 3 (read by name or number).
    int menuColor = 0;
    platform::Ref<platform::Transform> initialBallPosition;
    bool setInitialBallPosition = false;
    platform::Ref<platform::Transform> lowerLeftCornerLimit;
    platform::Ref<platform::Transform> upperRightCornerLimit;
    std::vector<platform::Ref<platform::Collider2D>> sandSurfaces;
    // The stroke counter's label; its parent is hidden when the hole starts.
    platform::Ref<platform::Component> numberOfStrikesText;
    platform::Ref<TheBall> ball;
    platform::Ref<platform::Collider2D> ballCollider;
    platform::Ref<platform::Collider2D> holeCollider;
    platform::Ref<RurevController> player;
    platform::Ref<platform::Transform> rurevExitPoint;
    platform::Ref<WalkOutOfCourse> walkOutOfCourse;
    bool radioInterfirence = false;

    platform::Ref<CameraController> cameraController;
    platform::Ref<com::quillonstudio::input::InputManager> inputManager;
    std::vector<platform::Ref<InstantHazard>> instantHazards;
    std::vector<platform::Ref<DelayedHazard>> delayedHazards;
    std::vector<platform::Ref<ControlObjectFinished>> controlToIdleObjects;
    std::vector<platform::Ref<ControlObjectResume>> controlToResumeObjects;
    std::vector<platform::Ref<ResetableGameObject>> resetableGameObjects;

    ControllerStates controlState = ControllerStates::IDLE;
    int numberOfStrikes = 0;
    int rurevAngryCounter = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(platform::FieldVisitor& f) override;
    // Adds the hole's state under "hole".
    void Report(nlohmann::json& state) const override;

    // The story splash starts the hole: the camera comes down from the sky
    // (progress through `menuCameraOffset`), then shows the hole unless it was
    // finished before; `finished` runs at the end.
    void StartLevel(std::function<void(float)> menuCameraOffset, std::function<void()> menuSwitchFinished,
                    std::function<void()> finished);
    // Everything back to the start of the hole; the stroke count returns to 0.
    void ResetLevel();
    // The ball was struck, or a mechanism set it moving again.
    void BallStartMooving();
    // An instant hazard was touched; it runs only while the ball is in play.
    void OnInstantHazardTriggered(InstantHazard* hazard);
    // A hazard has played out: the ball goes back to where it was struck.
    void HazardOccured();
    // A finishing mechanism is done and has brought the golfer to the ball.
    void _controlFinished();
    // The ball has come to rest: the decision.
    void onBallStoppedMoving();
    // The camera climbs to the menu with the next story splash.
    void GoUpToNextScene();

    platform::Vector3 HolePosition() const;
    bool holed() const { return holed_; }

private:
    void InicalizesActiveSceneObjects();
    void CreateVirtualExitPoint();
    bool IsOutOfLevel(platform::Vector3 p, float margin) const;
    bool TryDelayedHazards(platform::Vector2 ballPosition);
    bool TryResumeObjects(platform::Vector2 ballPosition);
    bool TryFinishObjects();
    void _resetBallPos();
    void StrikeFinished(bool moveRurevToBall, bool ballWasReset = false);
    // The camera is back at a reset ball: the splash, and shots again.
    void ResetCameraArrived(uint64_t reset);
    bool BallTouchesSand() const;
    bool DecideIsUnLucky();
    bool DecideIsLucky() const;
    void InHole();
    void HoleFinishedGoToNext();
    void LoadNextLevel();
    std::string CurrentSceneName() const;
    platform::Vector3 BallPosition() const;
    // Wraps a member so that a callback outliving this hole does nothing.
    std::function<void()> Guard(void (SceneController::*method)());

    bool holed_ = false;
    // Between a hazard's reset and the camera's arrival at the ball.
    bool cameraReturning_ = false;
    uint64_t resetCount_ = 0;
};

CF_ENUM_NAMES(SceneController::ControllerStates, "IDLE", "BALLMOOVING", "PAUSEDMOOVING")
