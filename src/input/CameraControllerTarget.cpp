/*
 * Passes the gesture machine's camera calls straight on to the scene's camera controller, checking
 * before each call that there is one. It keeps nothing but that reference, so the camera can be
 * set or changed while the machines run.
 */
#include "input/CameraControllerTarget.h"

#include "camera/CameraController.h"

using platform::Vector2;

namespace com::quillonstudio::input {

void CameraControllerTarget::ReturnToBestPosition(Callback callback) {
    if (camera) {
        camera->ReturnToBestPosition(std::move(callback));
    } else if (callback) {
        callback();
    }
}

bool CameraControllerTarget::CancelAnyFreeMovement() {
    // False without a camera: no fling or glide was stopped.
    return camera && camera->CancelAnyFreeMovement();
}

void CameraControllerTarget::ShowBallForShot(Callback playerVisible) {
    if (camera) {
        camera->ShowBallForShot(std::move(playerVisible));
    } else if (playerVisible) {
        // Has to run even without a camera: PadInput starts the golfer's stance from this
        // callback, and dropping it would leave an armed shot without one.
        playerVisible();
    }
}

void CameraControllerTarget::HandleCameraInput(Vector2 deltaPosition, float deltaMagnitude) {
    if (camera)
        camera->HandleCameraInput(deltaPosition, deltaMagnitude);
}

void CameraControllerTarget::CameraInputFinished(float deltaMagnitude, float deltaTime) {
    if (camera)
        camera->CameraInputFinished(deltaMagnitude, deltaTime);
}

void CameraControllerTarget::HandleSingleFingerInput(Vector2 delta) {
    if (camera)
        camera->HandleSingleFingerInput(delta);
}

void CameraControllerTarget::HandleSwipe(Vector2 swipeDelta, float deltaTime) {
    if (camera)
        camera->HandleSwipe(swipeDelta, deltaTime);
}

void CameraControllerTarget::HandleScrollZoom(float wheelDelta) {
    if (camera)
        camera->HandleScrollZoom(wheelDelta);
}

}  // namespace com::quillonstudio::input
