#pragma once

#include "input/BaseInput.h"

namespace com::quillonstudio::input {

// The shot aimed from the keyboard or a game controller, beside the mouse and touch gestures. The aim is
// an angle and a power kept from shot to shot; moving either arms the shot (the golfer takes his stance
// as for a pressed finger), every change is shown by the same indicator as a pull, the strike button
// releases it as a lifted finger would, the cancel button takes it back. The golfer and the hole cannot
// tell the two apart: they get the same calls with the same shot vector.
//
// Keyboard: Left/Right turn the aim, Up/Down set the power (hold Shift for fine steps), Space or Return
// strikes, Escape or Backspace takes the shot back; W/A/S/D move the camera, Z and X zoom.
// Pad: the left stick (or the d-pad, finely) turns the aim, the right and left triggers raise and lower
// the power (d-pad up and down finely), A strikes, B takes back; the right stick moves the camera, the
// shoulder buttons zoom. Unplugging the pad while aiming takes the shot back.
class PadInput : public BaseInput {
public:
    // Degrees per second at full deflection (or a held arrow key), and with the fine control.
    static constexpr float TURN_SPEED = 45.0f;
    static constexpr float FINE_TURN_SPEED = 5.0f;
    // Fractions of full power per second.
    static constexpr float POWER_SPEED = 0.5f;
    static constexpr float FINE_POWER_SPEED = 0.05f;
    // Stick and trigger positions below this count as resting.
    static constexpr float DEAD_ZONE = 0.2f;
    // The weakest shot the controls allow, as a fraction of full power.
    static constexpr float MIN_POWER = 0.05f;
    // Camera pan in screen heights per second, zoom in wheel notches per second.
    static constexpr float CAMERA_PAN_SPEED = 0.8f;
    static constexpr float CAMERA_ZOOM_SPEED = 6.0f;
    // Where the aim starts before the first shot: up and to the right, half power.
    static constexpr float START_ANGLE = 45.0f;
    static constexpr float START_POWER = 0.5f;

    PadInput(CameraTarget* camController, ShotTarget* player, GuideTarget* guide);

    void HandleInput(float dt) override;

    // Whether this frame's keyboard or pad input is meant for this machine (aim, strike, cancel or
    // camera controls), so the input manager switches to it.
    static bool AnyControlUsed();

    // The aim in degrees (0 to the right, 90 straight up) and the power as a fraction of full power.
    float aimAngle = START_ANGLE;
    float aimPower = START_POWER;
    // The shot vector the golfer is given (power units, full power FULL_POWER).
    platform::Vector2 ShotVector() const;

private:
    void HandleFree(float dt);
    void HandleAiming(float dt);
    void MoveCamera(float dt);
    // Applies this frame's aim controls; true when the aim changed.
    bool Steer(float dt);
    static bool AimControlUsed();
    static bool StrikePressed();
    static bool CancelPressed();

    bool padWasConnected_ = false;
};

}  // namespace com::quillonstudio::input
