/*
 * Sorts finger touches into shots and camera moves, running one handler per call according to the
 * current state. A new touch waits in DECIDING until a second finger, a slide past the threshold,
 * an armed shot or a lift settles what it is. The camera handlers pass movement on as it happens
 * and keep the latest samples in a ring, which they sum at release so that the camera learns how
 * the gesture ended.
 */
#include "input/TouchInput.h"

#include "input/CameraTarget.h"
#include "platform/input/Input.h"

using platform::Input;
using platform::Touch;
using platform::TouchPhase;
using platform::Vector2;

namespace com::quillonstudio::input {

namespace {

bool Ended(const Touch& t) {
    return t.phase == TouchPhase::Ended;
}

// Where a finger was one sample earlier.
Vector2 Previous(const Touch& t) {
    return t.position - t.deltaPosition;
}

}  // namespace

TouchInput::TouchInput(CameraTarget* camController_, ShotTarget* player_, GuideTarget* guide_)
    : BaseInput(camController_, player_, guide_) {
    name_ = "TouchInput";
}

void TouchInput::HandleInput(float dt) {
    switch (inputState) {
        case State::BLOCKED:
            return;
        case State::FREE:
            HandleFree();
            return;
        case State::DECIDING:
            HandleDeciding();
            return;
        case State::FRONTAL_READY_TO_CANCEL:
            HandleFrontalReadyToCancel(FirstFinger(), dt);
            return;
        case State::READY_TO_CANCEL:
            HandleReadyToCancel(FirstFinger());
            return;
        case State::ONE_FINGER:
            HandleOneFinger(FirstFinger());
            return;
        case State::TWO_FINGERS:
            HandleTwoFingers();
            return;
        case State::CAMERA_ONE_FINGER:
            HandleCameraOneFinger();
            return;
    }
}

// With no touch the Pointer goes back as constructed, so callers must test `exists` before using
// the position.
BaseInput::Pointer TouchInput::FirstFinger() const {
    Pointer p;
    if (Input::touchCount() == 0)
        return p;
    Touch t = Input::GetTouch(0);
    p.exists = true;
    p.ended = Ended(t);
    p.position = t.position;
    return p;
}

// A second finger that is just lifting or was cancelled does not count, so it cannot start a
// two-finger gesture.
bool TouchInput::SecondFingerDown() {
    if (Input::touchCount() < 2)
        return false;
    TouchPhase phase = Input::GetTouch(1).phase;
    return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}

void TouchInput::HandleFree() {
    if (Input::touchCount() == 0)
        return;
    Touch first = Input::GetTouch(0);
    // Only a fresh press starts anything; a finger still down when the state returns to FREE does
    // nothing until it is lifted and pressed again.
    if (first.phase != TouchPhase::Began)
        return;
    // A double tap leaves the state FREE, so its second press cannot grow into a drag or a shot.
    if (first.tapCount == 2) {
        if (camController)
            camController->ReturnToBestPosition({});
    } else {
        touchStartedTime = Now();
        firstFingerInitialPosition = first.position;
        if (SecondFingerDown()) {
            StartTwoFingers();
        } else {
            switchInputStateTo(State::DECIDING);
        }
    }
    // A touch that stopped the camera must rest longer before it can aim.
    if (camController && camController->CancelAnyFreeMovement())
        touchStartedTime += CAMERA_STOP_EXTRA_TIME;
}

// The order of the tests is their priority: a second finger wins over a slide, and a slide over
// arming, so a finger that has moved too far drags the camera instead of aiming. A lift comes last
// and ends a plain tap without effect.
void TouchInput::HandleDeciding() {
    Pointer first = FirstFinger();
    // A touch the system cancelled, or one gone without an end, leaves nothing to decide.
    if (!first.exists || Input::GetTouch(0).phase == TouchPhase::Canceled) {
        switchInputStateTo(State::FREE);
        return;
    }
    if (SecondFingerDown()) {
        StartTwoFingers();
        return;
    }
    if (DistanceFromStart(first) > FirstFingerThreshold) {
        StartCameraDrag();
        return;
    }
    // Once a shot is armed it owns the touch; returning here keeps a lift in the same frame from
    // setting the state to FREE.
    if (TryArmShot())
        return;
    if (first.ended)
        switchInputStateTo(State::FREE);
}

// Clears the ring, since leftovers from an earlier pinch would be added to the sums at release.
// Slots not yet filled stay zero and add nothing.
void TouchInput::StartTwoFingers() {
    deltaMagnitudes = {};
    deltaMagnitudeTimes = {};
    touchIndex = 0;
    switchInputStateTo(State::TWO_FINGERS);
}

void TouchInput::StartCameraDrag() {
    touches = {};
    touchIndex = 0;
    switchInputStateTo(State::CAMERA_ONE_FINGER);
}

// Wraps round so that the oldest sample is overwritten. The samples are only summed, so their
// order in the ring does not matter.
void TouchInput::AdvanceIndex() {
    touchIndex = (touchIndex + 1) % NUMBER_OF_AVERAGE_TOUCHES;
}

void TouchInput::HandleTwoFingers() {
    int count = Input::touchCount();
    // Goes on while either of the first two fingers is down, so lifting one of them does not end
    // the gesture.
    bool goesOn = count > 0 && (!Ended(Input::GetTouch(0)) || (count > 1 && !Ended(Input::GetTouch(1))));
    if (!goesOn) {
        float magnitudes = 0.0f;
        float times = 0.0f;
        for (int i = 0; i < NUMBER_OF_AVERAGE_TOUCHES; ++i) {
            magnitudes += deltaMagnitudes[static_cast<size_t>(i)];
            times += deltaMagnitudeTimes[static_cast<size_t>(i)];
        }
        switchInputStateTo(State::FREE);
        if (camController)
            camController->CameraInputFinished(magnitudes, times);
        return;
    }
    auto slot = static_cast<size_t>(touchIndex);
    // With three or more fingers the gesture stays alive but neither moves nor zooms the camera.
    if (count == 2) {
        Touch a = Input::GetTouch(0);
        Touch b = Input::GetTouch(1);
        // The pan is the shift of the midpoint and the zoom the change in distance. Two fingers
        // each moving 10 straight apart give a pan of 0 and a magnitude of 20; one moving 10
        // outwards alone gives 5 and 10.
        Vector2 deltaPosition = (a.position + b.position) * 0.5f - (Previous(a) + Previous(b)) * 0.5f;
        float deltaMagnitude =
            Vector2::Distance(a.position, b.position) - Vector2::Distance(Previous(a), Previous(b));
        deltaMagnitudeTimes[slot] = a.deltaTime;
        deltaMagnitudes[slot] = deltaMagnitude;
        AdvanceIndex();
        if (camController)
            camController->HandleCameraInput(deltaPosition, deltaMagnitude);
    } else if (count == 1) {
        // A single finger cannot pinch, so a zero is stored, gradually pushing the older pinch
        // samples out before release.
        deltaMagnitudes[slot] = 0.0f;
        AdvanceIndex();
        if (camController)
            camController->HandleCameraInput(Input::GetTouch(0).deltaPosition, 0.0f);
    }
}

void TouchInput::HandleCameraOneFinger() {
    if (Input::touchCount() > 0 && !Ended(Input::GetTouch(0))) {
        Touch first = Input::GetTouch(0);
        if (camController)
            camController->HandleSingleFingerInput(first.deltaPosition);
        touches[static_cast<size_t>(touchIndex)] = first;
        AdvanceIndex();
        return;
    }
    // Reached when the finger has lifted or is gone. Only the samples stored in earlier frames
    // count, not the final touch.
    Vector2 delta;
    float time = 0.0f;
    for (const Touch& t : touches) {
        delta += t.deltaPosition;
        time += t.deltaTime;
    }
    // The recent movement must exceed the same threshold that began the drag, so a finger that
    // slowed to rest before lifting causes no swipe.
    if (delta.magnitude() > FirstFingerThreshold && camController)
        camController->HandleSwipe(delta, time);
    switchInputStateTo(State::FREE);
}

}  // namespace com::quillonstudio::input
