#pragma once

#include "mechanisms/ControlObjectFinished.h"
#include "platform/engine/Reportable.h"

namespace platform {
class AudioReverbZone;
class GameObject;
class Transform;
}  // namespace platform
class CameraController;
class TheBall;

// A ruin whose dark inside the golfer crosses with a lit flare whenever he and
// the ball are on opposite sides of it; the camera stays close on him all the
// way, and the ruin's echo and the radio's loss of reception follow his depth.
class RuinController : public ControlObjectFinished, public platform::Reportable {
    CF_COMPONENT(RuinController)
public:
    static constexpr float CAMERA_Z = -25.0f;
    static constexpr float cameraTime = 2.0f;
    // How far the corner goes up for the passage: out of the way of any view.
    static constexpr float cornerRaise = 100.0f;

    platform::Ref<platform::Transform> dividerLine;
    platform::Ref<platform::Transform> reverbZoneDividerLine;
    platform::Ref<platform::Transform> uperRightCorner;
    platform::Ref<platform::GameObject> blackCover;
    platform::Ref<platform::GameObject> flare;
    platform::Ref<platform::AudioReverbZone> reverbZone;

    void Fields(platform::FieldVisitor& f) override;
    void Report(nlohmann::json& state) const override;
    void Start() override;
    // After every other update, so the golfer's step of this frame is framed.
    void LateUpdate() override;

    bool IsControlObjectTriggered(platform::Collider2D* ballCollider) override;
    void ExecuteControl() override;
    // No passage: cover shown, flare hidden, camera free, corner down, radio back.
    void ResetState() override;

    bool fixedCamera() const { return setFixedCamera; }
    bool cornerRaised() const { return raised; }
    bool reverbOn() const;

private:
    void AtCinematicView();
    void Arrived();
    void SetShown(platform::GameObject* go, bool shown);
    void RaiseCorner(bool up);
    void FollowDepth();

    platform::Ref<TheBall> ball;
    platform::Ref<CameraController> cameraController;
    bool setFixedCamera = false;
    bool raised = false;
    bool inPassage = false;
};
