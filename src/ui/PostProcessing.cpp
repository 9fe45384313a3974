#include "ui/PostProcessing.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

CF_REGISTER_COMPONENT(PostProcessing);

platform::Camera* PostProcessing::camera() const {
    return GetComponent<platform::Camera>();
}

void PostProcessing::Awake() {
    if (!curMaterial)
        curMaterial = std::make_shared<platform::Material>("Grain");
}

void PostProcessing::OnEnable() {
    if (auto* cam = camera())
        cam->postProcessMaterial = curMaterial;
}

void PostProcessing::OnDisable() {
    auto* cam = camera();
    if (cam && cam->postProcessMaterial == curMaterial)
        cam->postProcessMaterial = nullptr;
}

void PostProcessing::Start() {
    fade = 1.0f;
    // Every camera of ours has the grain pass; one without a camera has
    // nothing to draw the grain over.
    if (!camera())
        SetEnabled(false);
}

void PostProcessing::Update() {
    changeGrainTime -= platform::Time::deltaTime();
    if (changeGrainTime >= 0.0f || !curMaterial)
        return;
    // Range is inclusive; the grain position stays below 0.5.
    float position = platform::Random::Range(0.0f, 0.5f);
    if (position >= 0.5f)
        position = std::nextafter(0.5f, 0.0f);
    curMaterial->SetFloat(GRAIN_POSITION, position);
    curMaterial->SetFloat(GRAIN_ALPHA, fade);
    changeGrainTime = GRAIN_CHANGE_TIME;
}
