#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"

namespace platform {
class Camera;
class Material;
}  // namespace platform

// The film grain over a camera's picture: it switches the camera's grain pass
// on and moves the grain ten times a second.
class PostProcessing : public platform::Behaviour {
    CF_COMPONENT(PostProcessing)
public:
    static constexpr float GRAIN_CHANGE_TIME = 0.1f;
    static constexpr const char* GRAIN_POSITION = "_GrainPosition";
    static constexpr const char* GRAIN_ALPHA = "_GrainAlpha";

    std::shared_ptr<platform::Material> curMaterial;
    // Seconds to the next change of the grain.
    float changeGrainTime = 0.0f;
    // The grain's opacity, 1 after start.
    float fade = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    platform::Camera* camera() const;
};
