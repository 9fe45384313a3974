/*
 * Holds a cutoff frequency and has the AudioSource components on the same object refresh when the
 * cutoff or the enabled state changes. The sources pull the values themselves in RefreshFilter, so
 * none are passed from here.
 */
#include "platform/audio/AudioLowPassFilter.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace platform {

CF_REGISTER_COMPONENT(AudioLowPassFilter);

namespace {
constexpr float kMinCutoff = 10.0f;
constexpr float kMaxCutoff = 22000.0f;
}  // namespace

void AudioLowPassFilter::Fields(FieldVisitor& f) {
    f.Field("cutoffFrequency", cutoffFrequency_);
}

// Scene values do not pass through the setter, so they are brought into range here: 5 becomes 10.
void AudioLowPassFilter::Awake() {
    cutoffFrequency_ = std::clamp(cutoffFrequency_, kMinCutoff, kMaxCutoff);
}

void AudioLowPassFilter::SetCutoffFrequency(float hz) {
    cutoffFrequency_ = std::clamp(hz, kMinCutoff, kMaxCutoff);
    ApplyToSources();
}

void AudioLowPassFilter::OnEnable() {
    ApplyToSources();
}

void AudioLowPassFilter::OnDisable() {
    ApplyToSources();
}

void AudioLowPassFilter::ApplyToSources() {
    if (!gameObject())
        return;
    for (AudioSource* source : gameObject()->GetComponents<AudioSource>()) source->RefreshFilter();
}

}  // namespace platform
