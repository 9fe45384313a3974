/*
 * Waits START_DELAY seconds, then hands the camera a move to the marker, with a callback that sets
 * arrived_ when the camera calls it.
 */
#include "ending/FinalSceneController.h"

#include "camera/CameraController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"

CF_REGISTER_COMPONENT(FinalSceneController);

void FinalSceneController::Fields(platform::FieldVisitor& f) {
    f.Field("textCameraTransform", textCameraTransform);
}

void FinalSceneController::Start() {
    cameraController = platform::FindObjectOfType<CameraController>();
    StartCoroutine(Rise());
}

platform::Routine FinalSceneController::Rise() {
    co_await platform::WaitForSeconds(START_DELAY);
    if (!cameraController || !textCameraTransform)
        co_return;
    // The callback may run after this object is gone, so it holds a Ref that it checks before use.
    platform::Ref<FinalSceneController> self(this);
    cameraController->GoToCinematicView(textCameraTransform->position(), CAMERA_Z, RISE_TIME, [self] {
        if (self)
            self->arrived_ = true;
    });
}
