#pragma once

#include <functional>
#include <vector>

#include "ending/EndScenePath.h"
#include "input/InputInterface.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace platform {
class AudioSource;
class BoxCollider2D;
class EdgeCollider2D;
class Transform;
}  // namespace platform
class BoyInForest;
class CameraController;
class EndScrollController;
class EndTapMarker;
class RabbitController;
class RurevEndGameController;
class WalkingZone;

// The ending scene's referee, in the hole state machine's place: no ball, the
// player taps along the forest path and the golfer walks there. Past the
// pull-back marker the camera draws back while he walks on by himself to the
// end; there the boy comes back to him and the end sequence runs. The in-game
// interface uses it as the scene's input interface (menus switch taps off).
class EndSceneController : public platform::Behaviour,
                           public platform::Reportable,
                           public com::quillonstudio::input::InputInterface {
    CF_COMPONENT(EndSceneController)
public:
    enum class GameState { IDLE = 0, MOVING = 1, LEVEL_ENDED = 2, BLOCKED = 3, LEVEL_FINAL = 4, LEVEL_FINAL_IDLE = 5 };
    using Callback = std::function<void()>;

    static constexpr float CAMERA_Z = -25.0f;
    // The pull-back: depth added and share of the screen the golfer sinks by
    // between the two markers.
    static constexpr float ZOOM_OUT_DEPTH = 12.0f;
    static constexpr float ZOOM_OUT_RATIO_DROP = 0.15f;
    static constexpr float START_VERTICAL_RATIO = 0.33333334f;
    // Where the final walk ends, beyond the end marker.
    static constexpr float FINAL_WALK_OVERSHOOT = 1.0f;

    platform::Ref<platform::Transform> initialBallPosition;
    platform::Ref<platform::Transform> levelEndPosition;
    platform::Ref<platform::Transform> zoomOutStartPosition;
    platform::Ref<WalkingZone> walkingZone;
    platform::Ref<platform::EdgeCollider2D> colliderPath;
    std::vector<platform::Ref<platform::BoxCollider2D>> forbidenZones;
    platform::Ref<platform::AudioSource> finalSoundSource;
    // Optional: a ring shown where the player tapped.
    platform::Ref<EndTapMarker> tapMarker;
    platform::Ref<BoyInForest> boy;
    platform::Ref<RabbitController> rabbit;
    platform::Ref<EndScrollController> endScrollController;

    GameState state = GameState::BLOCKED;
    bool ignoreClicks = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void Fields(platform::FieldVisitor& f) override;
    // Adds "ending": state, golfer x, camera depth, seconds into the end sequence.
    void Report(nlohmann::json& out) const override;

    // The story splash begins play: the camera comes down from the sky
    // (`menuCameraOffset` each frame), then `menuSwitchFinished`, taps are
    // taken and `finished` runs.
    void StartLevel(std::function<void(float)> menuCameraOffset, Callback menuSwitchFinished, Callback finished);
    // The level reload: golfer, camera, boy and rabbit back at the start. A
    // running walk ends without its arrival; the state becomes IDLE unless the
    // camera has not come down yet.
    void ResetLevel();
    // Menus closing (true) and opening (false).
    void InputEnabledHUD(bool enabled) override;
    // The path point for a world point's x (see EndScenePath).
    platform::Vector3 GetPathPosition(platform::Vector3 worldClickPosition, bool ignoreForbidenZones) const;
    // Camera depth for the golfer's place; past the pull-back marker it also
    // lowers the walking zone's framing line.
    float GetCameraOffset();
    // A tap at a screen point (pixels, origin bottom-left).
    void OnTap(platform::Vector2 screenPosition);

    const EndScenePath& path() const { return path_; }
    RurevEndGameController* golfer() const { return player.get(); }
    // Times each one-off of the final walk has run (the score and the analytics event).
    int finalWalkStarts() const { return finalWalkStarts_; }

private:
    void FindCollaborators();
    void PlayerMovingFinished();
    void SendToTarget(platform::Vector3 target);
    void FollowGolfer();
    void CheckFinalWalk();
    void CheckLevelEnd();
    void BeginFinalWalk();
    void ResumeFinalWalk();
    void OnBoyBack();
    float GolferX() const;
    bool GolferStands() const;
    platform::Vector3 FinalWalkGoal() const;

    platform::Ref<CameraController> cameraController;
    platform::Ref<RurevEndGameController> player;
    EndScenePath path_;
    float initialVerticalRatio_ = START_VERTICAL_RATIO;
    bool hudEnabled_ = true;
    int finalWalkStarts_ = 0;
};

CF_ENUM_NAMES(EndSceneController::GameState, "IDLE", "MOVING", "LEVEL_ENDED", "BLOCKED", "LEVEL_FINAL",
              "LEVEL_FINAL_IDLE")
