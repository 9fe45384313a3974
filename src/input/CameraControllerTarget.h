#pragma once

#include "input/CameraTarget.h"
#include "platform/engine/Ref.h"

class CameraController;

namespace com::quillonstudio::input {

// Forwards the gesture machine's camera calls to the hole's CameraController;
// without one, callbacks run at once and nothing else happens.
class CameraControllerTarget : public CameraTarget {
public:
    platform::Ref<CameraController> camera;

    void ReturnToBestPosition(Callback callback) override;
    bool CancelAnyFreeMovement() override;
    void ShowBallForShot(Callback playerVisible) override;
    void HandleCameraInput(platform::Vector2 deltaPosition, float deltaMagnitude) override;
    void CameraInputFinished(float deltaMagnitude, float deltaTime) override;
    void HandleSingleFingerInput(platform::Vector2 delta) override;
    void HandleSwipe(platform::Vector2 swipeDelta, float deltaTime) override;
    void HandleScrollZoom(float wheelDelta) override;
};

}  // namespace com::quillonstudio::input
