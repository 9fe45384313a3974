#pragma once

#include "platform/engine/Component.h"

namespace platform {

// Muffles the audio sources on its object while enabled (EFX low-pass on
// their direct path).
class AudioLowPassFilter : public Component {
    CF_COMPONENT(AudioLowPassFilter)
public:
    // Scene field: "cutoffFrequency" (Hz).
    void Fields(FieldVisitor& f) override;

    float cutoffFrequency() const { return cutoffFrequency_; }
    // Between OnEnable and OnDisable (also while its object is being destroyed).
    bool filtering() const { return onEnableCalled(); }
    // Hz, clamped to [10, 22000].
    void SetCutoffFrequency(float hz);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    void ApplyToSources();

    float cutoffFrequency_ = 5000.0f;
};

}  // namespace platform
