/*
 * Picks which of three gesture machines (touch, mouse, pad) reads the player's input and steps
 * just that one each frame. The constructor builds all three around two adapters whose camera and
 * golfer are filled in later, in Awake, so the machines need no rebuild. Update first looks for
 * the device of the latest event, changes machine only in the FREE state, then runs the chosen
 * one. Each machine has its own state and shot switch, and enabling or disabling reaches only the
 * one in use, so both values are copied over at every change.
 */
#include "input/InputManager.h"

#include <nlohmann/json.hpp>

#include "camera/CameraController.h"
#include "golfer/RurevController.h"
#include "input/CameraControllerTarget.h"
#include "input/MouseInput.h"
#include "input/PadInput.h"
#include "input/RurevShotTarget.h"
#include "input/TouchInput.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"

using platform::Input;
using platform::TouchPhase;
using platform::Vector2;
using QuillonStudio::Debug::Log;

namespace com::quillonstudio::input {

CF_REGISTER_COMPONENT(InputManager);

namespace {

CameraController* FindCameraController() {
    if (platform::Camera* main = platform::Camera::main())
        if (auto* c = main->GetComponent<CameraController>())
            return c;
    // Scenes whose camera is not tagged main still have one camera controller.
    return platform::FindObjectOfType<CameraController>();
}

// Whether the platform makes a finger of the left mouse button.
bool MouseActsAsFinger() {
    const platform::InputState* state = Input::source();
    return state && state->settings.touchFromMouse;
}

// A button that is merely held does not count, only the frame in which it goes down or up.
bool AnyMouseButtonChanged() {
    for (int b = 0; b < 3; ++b)
        if (Input::GetMouseButtonDown(b) || Input::GetMouseButtonUp(b))
            return true;
    return false;
}

}  // namespace

InputManager::InputManager()
    : cameraTarget_(std::make_unique<CameraControllerTarget>()),
      shotTarget_(std::make_unique<RurevShotTarget>()) {
    Build(cameraTarget_.get(), shotTarget_.get(), nullptr);
}

// Defaulted here and not in the header, where the machine and adapter types are only declared: the
// unique_ptr members need the full types to delete them.
InputManager::~InputManager() = default;

void InputManager::Build(CameraTarget* camera, ShotTarget* player, GuideTarget* guide) {
    // Read before the machines are replaced below, since `input` points to one of them and dangles
    // once it is gone. In the constructor it is still null, which gives BLOCKED with shots on.
    BaseInput::State state = input ? input->inputState : BaseInput::State::BLOCKED;
    bool shots = input ? input->enableSingleFingerInput : true;
    touchInput_ = std::make_unique<TouchInput>(camera, player, guide);
    mouseInput_ = std::make_unique<MouseInput>(camera, player, guide);
    padInput_ = std::make_unique<PadInput>(camera, player, guide);
    for (BaseInput* machine : {static_cast<BaseInput*>(touchInput_.get()), static_cast<BaseInput*>(mouseInput_.get()),
                               static_cast<BaseInput*>(padInput_.get())}) {
        machine->inputState = state;
        machine->enableSingleFingerInput = shots;
    }
    input = Machine(frontEnd_);
}

void InputManager::Awake() {
    cameraTarget_->camera = FindCameraController();
    shotTarget_->golfer = platform::FindObjectOfType<RurevController>();
    // The first hole's guide, when there is one, joins by itself (SetGuide).
    Log::D(std::string("InputManager Awake input = ") + input->Name());
    platform::InputScript::RegisterCondition(
        "ready_for_shot", [this] { return readyForShot(); }, this);
}

void InputManager::UseTargets(CameraTarget* camera, ShotTarget* player, GuideTarget* guide) {
    Build(camera, player, guide);
}

void InputManager::SetGuide(GuideTarget* guide) {
    // Every machine gets it, not just the current one, so a later change of device does not lose
    // the guide.
    for (BaseInput* machine : {static_cast<BaseInput*>(touchInput_.get()), static_cast<BaseInput*>(mouseInput_.get()),
                               static_cast<BaseInput*>(padInput_.get())})
        machine->guide = guide;
}

bool InputManager::readyForShot() const {
    if (input->inputState != BaseInput::State::FREE || !input->enableSingleFingerInput)
        return false;
    // A shot armed while the camera glides back to the ball waits for the
    // glide; a quick pull released before it ends strikes nothing.
    const CameraController* camera = cameraTarget_->camera.get();
    return !camera || camera->currentState != CameraController::State::RETURNING;
}

void InputManager::Update() {
    FrontEnd device;
    // DetectDevice comes first in the condition because it also records the mouse position:
    // skipped during a gesture, it would later take that gesture's movement for a new one. The
    // change precedes HandleInput, so the press that caused it is handled by the new machine in
    // the same frame.
    if (DetectDevice(device) && device != frontEnd_ && input->inputState == BaseInput::State::FREE)
        SwitchTo(device);
    input->HandleInput(platform::Time::deltaTime());
}

bool InputManager::DetectDevice(FrontEnd& device) {
    Vector2 mouse = Input::mousePosition();
    // The first call has no earlier position to compare with, so it sees no movement.
    bool mouseMoved = mouseSeen_ && !(mouse == lastMouse_);
    lastMouse_ = mouse;
    mouseSeen_ = true;

    int began = 0;
    int moved = 0;
    for (int i = 0; i < Input::touchCount(); ++i) {
        TouchPhase phase = Input::GetTouch(i).phase;
        began += phase == TouchPhase::Began ? 1 : 0;
        moved += phase == TouchPhase::Moved ? 1 : 0;
    }
    // The left button also makes a finger; only fingers beyond it are a touch screen's.
    if (MouseActsAsFinger()) {
        // A left click alone gives one begun touch, and 1 - 1 = 0 leaves it to the mouse test
        // below; a real finger landing in the same frame gives 2 - 1 = 1, and touch wins.
        began -= Input::GetMouseButtonDown(0) ? 1 : 0;
        moved -= Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0) && mouseMoved ? 1 : 0;
    }
    if (began > 0 || moved > 0) {
        device = FrontEnd::Touch;
        return true;
    }
    if (AnyMouseButtonChanged() || mouseMoved || Input::mouseScrollDelta().y != 0.0f) {
        device = FrontEnd::Mouse;
        return true;
    }
    if (PadInput::AnyControlUsed()) {
        device = FrontEnd::Pad;
        return true;
    }
    return false;
}

BaseInput* InputManager::Machine(FrontEnd device) const {
    switch (device) {
        case FrontEnd::Mouse: return mouseInput_.get();
        case FrontEnd::Pad: return padInput_.get();
        case FrontEnd::Touch: break;
    }
    return touchInput_.get();
}

void InputManager::SwitchTo(FrontEnd device) {
    BaseInput* next = Machine(device);
    next->inputState = input->inputState;
    next->enableSingleFingerInput = input->enableSingleFingerInput;
    // A loss seen while the other machine was in use belongs to no press of this one.
    if (device == FrontEnd::Mouse)
        mouseInput_->PointerRegained();
    input = next;
    frontEnd_ = device;
    Log::D(std::string("InputManager: now reading ") + input->Name());
}

void InputManager::OnApplicationPause(bool paused) {
    // Only the machine in use holds a gesture the loss can break; a touch
    // screen reports its own lost fingers.
    if (paused && frontEnd_ == FrontEnd::Mouse)
        mouseInput_->PointerLost();
}

void InputManager::EnableInput() {
    input->EnableInput();
}

void InputManager::DisableInput() {
    input->DisableInput();
}

void InputManager::EnableSingleFingerInput(bool enable) {
    input->EnableShotInput(enable);
}

void InputManager::InputEnabledHUD(bool enabled) {
    // An inactive object gets no Update, so no device is read. The state is set as well, because
    // readyForShot and inputEnabled look at it and not at the object.
    gameObject()->SetActive(enabled);
    input->EnableHUD(enabled);
}

void InputManager::Report(nlohmann::json& state) const {
    state["inputState"] = platform::EnumName(input->inputState);
    state["inputFrontEnd"] = input->Name();
}

}  // namespace com::quillonstudio::input
