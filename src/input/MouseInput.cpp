/*
 * Turns the left mouse button into gestures, running one state handler per frame. A press in FREE
 * leads to DECIDING, which tests, in this order, for a Control pan or pinch, a camera drag and an
 * armed shot; the shot states then run in the shared BaseInput handlers, fed by Button().
 * lastMousePosition and mirrorPoint_ carry a gesture from frame to frame and must be set on
 * entering the state that uses them.
 */
#include "input/MouseInput.h"

#include "input/CameraTarget.h"
#include "platform/input/Input.h"

using platform::Input;
using platform::KeyCode;
using platform::Vector2;

namespace com::quillonstudio::input {

MouseInput::MouseInput(CameraTarget* camController_, ShotTarget* player_, GuideTarget* guide_)
    : BaseInput(camController_, player_, guide_) {
    name_ = "MouseInput";
}

Vector2 MouseInput::Pointer2D() {
    return Input::mousePosition();
}

void MouseInput::PointerLost() {
    pointerLost_ = true;
}

// The button as one finger. The release frame still counts as existing, with `ended` set, so a
// handler can tell a proper release from a loss; after PointerLost the finger is simply gone, even
// if the button is still down.
BaseInput::Pointer MouseInput::Button() const {
    Pointer p;
    p.position = Pointer2D();
    if (pointerLost_)
        return p;
    bool held = Input::GetMouseButton(0);
    bool released = Input::GetMouseButtonUp(0);
    p.exists = held || released;
    p.ended = !held;
    return p;
}

void MouseInput::HandleInput(float dt) {
    HandleWheel();
    State before = inputState;
    switch (inputState) {
        case State::BLOCKED:
            break;
        case State::FREE:
            HandleFree();
            break;
        case State::DECIDING:
            HandleDeciding();
            break;
        case State::FRONTAL_READY_TO_CANCEL:
            HandleFrontalReadyToCancel(Button(), dt);
            break;
        case State::READY_TO_CANCEL:
            HandleReadyToCancel(Button());
            break;
        case State::ONE_FINGER:
            HandleOneFinger(Button());
            break;
        case State::TWO_FINGERS:
            HandleTwoFingers();
            break;
        case State::CAMERA_ONE_FINGER:
            HandleCameraDrag();
            break;
    }
    if (inputState == State::ONE_FINGER && before != State::ONE_FINGER)
        lastMousePosition = firstFingerInitialPosition;
    // The loss applies to the frame that reports it; later presses are new.
    if (!Input::GetMouseButton(0))
        pointerLost_ = false;
}

void MouseInput::HandleWheel() {
    float wheel = Input::mouseScrollDelta().y;
    if (wheel == 0.0f || !camController)
        return;
    // The wheel only zooms where the camera may move freely.
    if (inputState == State::FREE || inputState == State::DECIDING || inputState == State::TWO_FINGERS ||
        inputState == State::CAMERA_ONE_FINGER)
        camController->HandleScrollZoom(wheel);
}

void MouseInput::HandleFree() {
    if (!Input::GetMouseButtonDown(0))
        return;
    Vector2 at = Pointer2D();
    // Time and place are compared with the last press recorded below. A double click records
    // nothing and stays in FREE, so holding its second press arms no shot.
    bool doubleClick = Now() - touchStartedTime < MOUSE_DOUBLE_TAP_TIME_THRESHOLD &&
                       Vector2::Distance(at, firstFingerInitialPosition) < MOUSE_DOUBLE_TAP_THRESHOLD;
    if (doubleClick) {
        if (camController)
            camController->ReturnToBestPosition({});
        return;
    }
    touchStartedTime = Now();
    firstFingerInitialPosition = at;
    switchInputStateTo(State::DECIDING);
}

void MouseInput::HandleDeciding() {
    Pointer button = Button();
    if (!button.exists) {
        switchInputStateTo(State::FREE);
        return;
    }
    if (Input::GetKey(KeyCode::LeftControl)) {
        // Starts at the current position, so the first pan step is not a jump. A drag, below,
        // starts at the press point instead, so its first step makes up the distance already
        // moved.
        lastMousePosition = button.position;
        mirrorPoint_ = firstFingerInitialPosition;
        switchInputStateTo(State::TWO_FINGERS);
        return;
    }
    if (DistanceFromStart(button) > CancelDistance) {
        lastMousePosition = firstFingerInitialPosition;
        switchInputStateTo(State::CAMERA_ONE_FINGER);
        return;
    }
    if (TryArmShot())
        return;
    if (button.ended)
        switchInputStateTo(State::FREE);
}

void MouseInput::HandleTwoFingers() {
    Pointer button = Button();
    if (!button.exists || button.ended) {
        switchInputStateTo(State::FREE);
        return;
    }
    Vector2 move = button.position - lastMousePosition;
    Vector2 firstBefore = lastMousePosition;
    Vector2 firstNow = button.position;
    // Example along x: mirror point 100, button from 110 to 120, so the second finger was at 90.
    // With Alt it goes to 80: the centre stays at 100 and the spread grows from 20 to 40. Without
    // Alt it goes to 100: the centre moves by 10 and the spread stays 20.
    Vector2 secondBefore = mirrorPoint_ * 2.0f - firstBefore;
    Vector2 secondNow;
    if (Input::GetKey(KeyCode::LeftAlt)) {
        secondNow = mirrorPoint_ * 2.0f - firstNow;  // the fingers move apart or together
    } else {
        secondNow = secondBefore + move;  // both fingers move alike
        // Has to follow the pan, because the next frame derives the second finger from it again: 2
        // × 110 - 120 = 100, just where this frame left it.
        mirrorPoint_ += move;
    }
    Vector2 deltaPosition = (firstNow + secondNow) * 0.5f - (firstBefore + secondBefore) * 0.5f;
    float deltaMagnitude =
        Vector2::Distance(firstNow, secondNow) - Vector2::Distance(firstBefore, secondBefore);
    lastMousePosition = button.position;
    if (camController)
        camController->HandleCameraInput(deltaPosition, deltaMagnitude);
}

void MouseInput::HandleCameraDrag() {
    Pointer button = Button();
    if (!button.exists || button.ended) {
        // The drag ends where it stands: HandleSwipe is not called, so there is no fling.
        switchInputStateTo(State::FREE);
        return;
    }
    Vector2 delta = button.position - lastMousePosition;
    lastMousePosition = button.position;
    if (camController)
        camController->HandleSingleFingerInput(delta);
}

}  // namespace com::quillonstudio::input
