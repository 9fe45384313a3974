/*
 * Aims and strikes a shot from the keyboard or a game controller by changing a stored angle and
 * power instead of measuring a pull. Of the shared states it acts in two: FREE, where the camera
 * can be moved and an aim or strike control arms a shot, and ONE_FINGER, where Steer changes the
 * aim and a new strike press releases it. Nothing here resets aimAngle and aimPower after a shot,
 * so the next one starts from the last aim.
 */
#include "input/PadInput.h"

#include <algorithm>
#include <cmath>

#include "input/CameraTarget.h"
#include "input/GuideTarget.h"
#include "input/ShotTarget.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

using platform::Input;
using platform::KeyCode;
using platform::PadAxis;
using platform::PadButton;
using platform::Vector2;

namespace com::quillonstudio::input {

namespace {

// Values past the dead zone pass unscaled; smaller ones become exactly 0, which the callers'
// comparisons with 0.0f rely on.
float Axis(PadAxis a) {
    const float v = Input::GetPadAxis(a);
    return std::fabs(v) < PadInput::DEAD_ZONE ? 0.0f : v;
}

bool Key(KeyCode k) { return Input::GetKey(k); }
bool Fine() { return Key(KeyCode::LeftShift) || Key(KeyCode::RightShift); }

// -1, 0 or 1 from a pair of held controls.
float Pair(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

}  // namespace

PadInput::PadInput(CameraTarget* camController, ShotTarget* player, GuideTarget* guide)
    : BaseInput(camController, player, guide) {
    name_ = "PadInput";
}

Vector2 PadInput::ShotVector() const {
    // The angle is in degrees, 0 along positive x, and the power is a share of FULL_POWER: 90
    // degrees at 0.5 give about (0, 0.9), already in the power units of CalculateDeltaVector.
    const float radians = aimAngle * 3.14159265f / 180.0f;
    const float length = aimPower * FULL_POWER;
    return {std::cos(radians) * length, std::sin(radians) * length};
}

bool PadInput::AimControlUsed() {
    return Key(KeyCode::LeftArrow) || Key(KeyCode::RightArrow) || Key(KeyCode::UpArrow) ||
           Key(KeyCode::DownArrow) || Axis(PadAxis::LeftX) != 0.0f || Axis(PadAxis::TriggerLeft) != 0.0f ||
           Axis(PadAxis::TriggerRight) != 0.0f || Input::GetPadButton(PadButton::DPadLeft) ||
           Input::GetPadButton(PadButton::DPadRight) || Input::GetPadButton(PadButton::DPadUp) ||
           Input::GetPadButton(PadButton::DPadDown);
}

bool PadInput::StrikePressed() {
    return Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return) ||
           Input::GetPadButtonDown(PadButton::A);
}

bool PadInput::CancelPressed() {
    return Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Backspace) ||
           Input::GetPadButtonDown(PadButton::B);
}

bool PadInput::AnyControlUsed() {
    // Alt+Return belongs to the window (fullscreen), not to the shot.
    const bool alt = Key(KeyCode::LeftAlt) || Key(KeyCode::RightAlt);
    return AimControlUsed() || (StrikePressed() && !alt) || CancelPressed() || Key(KeyCode::W) ||
           Key(KeyCode::A) || Key(KeyCode::S) || Key(KeyCode::D) || Key(KeyCode::Z) || Key(KeyCode::X) ||
           Axis(PadAxis::RightX) != 0.0f || Axis(PadAxis::RightY) != 0.0f ||
           Input::GetPadButton(PadButton::LeftShoulder) || Input::GetPadButton(PadButton::RightShoulder);
}

void PadInput::HandleInput(float dt) {
    const bool padConnected = Input::padConnected();
    // Compared with the last frame, so only the moment of unplugging counts; a keyboard player
    // without a controller can aim undisturbed.
    const bool unplugged = padWasConnected_ && !padConnected;
    padWasConnected_ = padConnected;
    MoveCamera(dt);
    if (inputState == State::ONE_FINGER && (unplugged || CancelPressed())) {
        CancelShotAndWait();
        return;
    }
    if (inputState == State::FREE) HandleFree(dt);
    else if (inputState == State::ONE_FINGER) HandleAiming(dt);
}

void PadInput::HandleFree(float dt) {
    const bool alt = Key(KeyCode::LeftAlt) || Key(KeyCode::RightAlt);
    // A strike press only arms here. StrikePressed looks for the key going down, so striking takes
    // a second press in a later frame.
    if (!enableSingleFingerInput || !(AimControlUsed() || (StrikePressed() && !alt)))
        return;
    if (guide) {
        guide->CompletePressDown();
        if (guide->isShotBlocked())
            return;
    }
    // Armed as a finger that rested and was pulled out of the cancel circle: the golfer waits for the
    // camera to show the ball, then takes his stance, then follows the aim.
    turnBackTime = 0.0f;
    // Comes before ShowBallForShot, whose callback may run at once and starts the stance only in
    // ONE_FINGER. The same test keeps a callback that arrives while the shot is cancelled from
    // starting one.
    switchInputStateTo(State::ONE_FINGER);
    ShotTouchDown();
    if (camController) {
        camController->ShowBallForShot([this] {
            if (player && inputState == State::ONE_FINGER) player->StartShotProcessInput();
        });
    } else if (player) {
        player->StartShotProcessInput();
    }
    Steer(dt);
    ShotTouchMoved(ShotVector());
}

void PadInput::HandleAiming(float dt) {
    const bool alt = Key(KeyCode::LeftAlt) || Key(KeyCode::RightAlt);
    if (StrikePressed() && !alt) {
        // Strikes with the aim sent last; controls held in this frame no longer change it. A
        // strike leaves the machine BLOCKED until gestures are enabled again, while a release that
        // struck nothing goes straight back to FREE.
        const bool struck = ShotTouchUp(ShotVector());
        switchInputStateTo(struck ? State::BLOCKED : State::FREE);
        return;
    }
    // Every frame, as a held finger does: the golfer shows the aim as soon as he has his stance.
    Steer(dt);
    ShotTouchMoved(ShotVector());
}

bool PadInput::Steer(float dt) {
    const float fineTurn = Pair(Input::GetPadButton(PadButton::DPadRight), Input::GetPadButton(PadButton::DPadLeft));
    const float keyTurn = Pair(Key(KeyCode::RightArrow), Key(KeyCode::LeftArrow));
    // Squared below with its sign kept, for finer control near the centre: half deflection turns
    // at 0.25 of TURN_SPEED.
    const float stickTurn = -Axis(PadAxis::LeftX);
    // Counter-clockwise is positive: Left raises the aim from the right side towards the left.
    const float turn = (keyTurn * (Fine() ? FINE_TURN_SPEED : TURN_SPEED)) + stickTurn * std::fabs(stickTurn) * TURN_SPEED +
                       fineTurn * FINE_TURN_SPEED;
    const float finePower = Pair(Input::GetPadButton(PadButton::DPadDown), Input::GetPadButton(PadButton::DPadUp));
    const float keyPower = Pair(Key(KeyCode::DownArrow), Key(KeyCode::UpArrow));
    const float triggers = Axis(PadAxis::TriggerRight) - Axis(PadAxis::TriggerLeft);
    const float power = keyPower * (Fine() ? FINE_POWER_SPEED : POWER_SPEED) + triggers * POWER_SPEED +
                        finePower * FINE_POWER_SPEED;
    if (turn == 0.0f && power == 0.0f)
        return false;
    // Wraps into -180 to 180: 170 + 20 = 190 becomes -170.
    aimAngle = std::remainder(aimAngle + turn * dt, 360.0f);
    aimPower = std::clamp(aimPower + power * dt, MIN_POWER, 1.0f);
    return true;
}

void PadInput::MoveCamera(float dt) {
    // Only between shots: while aiming the camera keeps the ball in view.
    if (!camController || inputState != State::FREE)
        return;
    const Vector2 keys{Pair(Key(KeyCode::A), Key(KeyCode::D)), Pair(Key(KeyCode::S), Key(KeyCode::W))};
    const Vector2 stick{Axis(PadAxis::RightX), Axis(PadAxis::RightY)};
    const Vector2 direction = keys + stick;
    if (direction.x != 0.0f || direction.y != 0.0f) {
        // A finger dragged right pulls the picture right, so the view moves the other way.
        const float speed = CAMERA_PAN_SPEED * static_cast<float>(platform::Screen::height()) * dt;
        // The speed is a share of the screen height per second, so a pan covers the same part of
        // the picture at any resolution and frame rate.
        camController->HandleSingleFingerInput({-direction.x * speed, -direction.y * speed});
    }
    const float zoom = Pair(Key(KeyCode::X) || Input::GetPadButton(PadButton::LeftShoulder),
                            Key(KeyCode::Z) || Input::GetPadButton(PadButton::RightShoulder));
    // A held control acts as a wheel turned steadily: scaling by dt makes the zoom depend on the
    // time held, not on the number of frames.
    if (zoom != 0.0f) camController->HandleScrollZoom(zoom * CAMERA_ZOOM_SPEED * dt);
}

}  // namespace com::quillonstudio::input
