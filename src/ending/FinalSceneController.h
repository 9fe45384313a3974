#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform {
class Transform;
}
class CameraController;

// A scene that ends on a closing text: after a pause the camera rises to the
// marker where the text stands.
class FinalSceneController : public platform::Behaviour {
    CF_COMPONENT(FinalSceneController)
public:
    static constexpr float START_DELAY = 4.0f;
    static constexpr float RISE_TIME = 4.0f;
    static constexpr float CAMERA_Z = -25.0f;

    platform::Ref<platform::Transform> textCameraTransform;

    bool arrived() const { return arrived_; }

    void Start() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

private:
    platform::Routine Rise();

    platform::Ref<CameraController> cameraController;
    bool arrived_ = false;
};
