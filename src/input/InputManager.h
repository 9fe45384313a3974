#pragma once

#include <memory>

#include "input/BaseInput.h"
#include "input/InputInterface.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Vector2.h"

namespace com::quillonstudio::input {

class CameraControllerTarget;
class MouseInput;
class PadInput;
class RurevShotTarget;
class TouchInput;

// The hole's gesture front end: owns the gesture machine and steps it every
// frame. On the desktop it reads the mouse with MouseInput and a touch
// screen with TouchInput, following the device that produced the last event
// (the switch waits until the running gesture is over). Publishes the
// input-script condition "ready_for_shot".
class InputManager : public platform::Behaviour, public InputInterface, public platform::Reportable {
    CF_COMPONENT(InputManager)
public:
    enum class FrontEnd { Touch, Mouse, Pad };

    InputManager();
    ~InputManager() override;

    // The machine now in use (TouchInput, MouseInput or PadInput for the keyboard and game
    // controllers); never null.
    BaseInput* input = nullptr;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    // Adds "inputState" and "inputFrontEnd".
    void Report(nlohmann::json& state) const override;

    // Gestures are accepted again (the guide, if any, is told first).
    virtual void EnableInput();
    // Gestures are ignored until EnableInput.
    virtual void DisableInput();
    // Whether a one-finger press may arm a shot (camera gestures stay possible).
    virtual void EnableSingleFingerInput(bool enable);
    // The menu closes (true) or opens (false): this object's per-frame step
    // runs only while it is closed.
    void InputEnabledHUD(bool enabled) override;

    // Replaces the golfer, camera and guide the machines talk to (tests,
    // tools); not owned, null for none. Keeps the state and the shot switch.
    void UseTargets(CameraTarget* camera, ShotTarget* player, GuideTarget* guide);
    // The first hole's tutorial guide joins (or, null, leaves) every machine.
    void SetGuide(GuideTarget* guide);

    FrontEnd frontEnd() const { return frontEnd_; }
    bool inputEnabled() const { return input->inputState != BaseInput::State::BLOCKED; }
    bool singleFingerInputEnabled() const { return input->enableSingleFingerInput; }
    // FREE with shots enabled: a press now would arm a shot.
    bool readyForShot() const;

private:
    void Build(CameraTarget* camera, ShotTarget* player, GuideTarget* guide);
    // The device of this frame's pointer events, if any.
    bool DetectDevice(FrontEnd& device);
    void SwitchTo(FrontEnd device);
    BaseInput* Machine(FrontEnd device) const;

    std::unique_ptr<CameraControllerTarget> cameraTarget_;
    std::unique_ptr<RurevShotTarget> shotTarget_;
    std::unique_ptr<TouchInput> touchInput_;
    std::unique_ptr<MouseInput> mouseInput_;
    std::unique_ptr<PadInput> padInput_;
    FrontEnd frontEnd_ = FrontEnd::Touch;
    platform::Vector2 lastMouse_;
    bool mouseSeen_ = false;
};

}  // namespace com::quillonstudio::input
