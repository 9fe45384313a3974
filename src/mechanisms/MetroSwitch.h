#pragma once

#include <functional>

#include "mechanisms/ControlObjectFinished.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace platform {
class AudioReverbZone;
class Collider2D;
class GameObject;
class Transform;
}  // namespace platform
class CameraController;
class TheBall;

// A train in a tunnel. A ball coming to rest on its roof rides the train out:
// the flag and the level's corners move to the far platform, the boy waiting
// there runs off, and the tunnel's echo and the radio's loss of reception
// follow the golfer through it.
class MetroSwitch : public ControlObjectFinished, public platform::Reportable {
    CF_COMPONENT(MetroSwitch)
public:
    using Callback = std::function<void()>;
    static constexpr float desiredZ = -22.0f;
    static constexpr float cameraTime = 2.0f;
    static constexpr float runAwayDelay = 2.75f;

    platform::Ref<platform::Transform> bottomLeft;
    platform::Ref<platform::Transform> topRight;
    platform::Ref<platform::Transform> secondBottomLeft;
    platform::Ref<platform::Transform> secondTopRight;
    platform::Ref<platform::Collider2D> safeCollider1;
    platform::Ref<platform::Collider2D> safeCollider2;
    platform::Ref<platform::Transform> flag;
    platform::Ref<platform::Transform> secondFlagPosition;
    platform::Ref<platform::Collider2D> trainRoof;
    platform::Ref<platform::Transform> bestCameraTransform;
    platform::Ref<platform::AudioReverbZone> reverbZone;
    platform::Ref<platform::Transform> exitPosition;
    // The boy of the far platform; the hooks below reach him.
    platform::Ref<platform::GameObject> boy;

    // What the boy does: crouch (calling back when down) and run away. Wired by
    // whoever knows the boy's class; without them the boy stays where he is.
    std::function<void(Callback transitionFinished)> boyStandToCrouch;
    Callback boyRunAway;

    void Fields(platform::FieldVisitor& f) override;
    void Report(nlohmann::json& state) const override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

    bool IsControlObjectTriggered(platform::Collider2D* ballCollider) override;
    void ExecuteControl() override;
    // Not switched: flag, corners and safe colliders back; the radio back if the tunnel held it.
    void ResetState() override;

    bool switched() const { return switchOccured; }
    bool reverbOn() const;

private:
    void BoyAtView();
    platform::Routine RunAwayLater();
    void SetReverb(bool on);

    platform::Ref<TheBall> ball;
    platform::Ref<CameraController> camController;
    platform::Vector3 initialTopRightPosition;
    platform::Vector3 initialFlagPosition;
    platform::Vector3 initialBottomRighPosition;
    bool switchOccured = false;
};
