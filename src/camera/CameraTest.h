#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

// A scripted rise of its object (a camera) from `startPos` to the height
// RISE_TOP_Y over RISE_TIME seconds while the film grain fades out; it starts
// whenever the component is enabled.
class CameraTest : public platform::Behaviour {
    CF_COMPONENT(CameraTest)
public:
    static constexpr float RISE_TOP_Y = 12.89f;
    static constexpr float RISE_TIME = 2.0f;

    platform::Vector3 startPos;
    // Receives the grain's fade (1 → 0). Unset, it writes the opacity of the
    // main camera's grain pass directly.
    std::function<void(float)> setFade;

    void OnEnable() override;
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    platform::Routine Rise();
    void SetFade(float fade) const;

    platform::Coroutine rise_;
};
