/*
 * Plays an event as a set of voices, one for each layer with a clip, and shapes it purely through
 * their gains. Parameters decide the weight each layer should have, start and stop decide whether
 * the fader heads for 1 or 0, and Tick moves weights and fader there before ApplyGains sends the
 * product to the backend. layers_ and parameterValues_ run parallel to the lists in the
 * description, so one index serves both. If the system goes first, Detach leaves an object that
 * can still be called but no longer plays.
 */
#include "platform/audio/EventInstance.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"

namespace platform {

using QuillonStudio::Debug::Log;

EventInstance::EventInstance(AudioSystem& system, EventDescription description)
    : system_(&system), description_(std::move(description)) {
    for (auto& p : description_.parameters) parameterValues_.push_back(p.defaultValue);
    AudioBackend& backend = system.backend();
    for (auto& l : description_.layers) {
        Layer layer;
        layer.clip = AudioClip::Find(l.clip);
        // A layer whose clip is not found still takes its place in layers_, which keeps the
        // indices in step with the description.
        if (layer.clip) {
            layer.voice = backend.CreateVoice();
            backend.SetClip(layer.voice, layer.clip);
            backend.SetLoop(layer.voice, l.loop);
            backend.SetGain(layer.voice, 0.0f);
        }
        layers_.push_back(std::move(layer));
    }
    system.AddEventInstance(this);
}

EventInstance::~EventInstance() {
    if (!system_)
        return;
    for (auto& layer : layers_)
        if (layer.voice)
            system_->backend().DestroyVoice(layer.voice);
    system_->RemoveEventInstance(this);
}

// The voices are forgotten, not destroyed, since their backend goes away with the system.
void EventInstance::Detach() {
    system_ = nullptr;
    for (auto& layer : layers_) layer.voice = 0;
    state_ = PlaybackState::STOPPED;
}

const std::string& EventInstance::layerClip(int index) const {
    static const std::string none;
    if (index < 0 || index >= layerCount())
        return none;
    return description_.layers[static_cast<size_t>(index)].clip;
}

float EventInstance::layerGain(int index) const {
    if (!system_ || index < 0 || index >= layerCount())
        return 0.0f;
    const Layer& layer = layers_[static_cast<size_t>(index)];
    if (!layer.voice || system_->backend().State(layer.voice) != VoiceState::Playing)
        return 0.0f;
    return system_->backend().Settings(layer.voice).gain;
}

// Both bounds are inclusive: a layer from 1 to 1 is heard at exactly 1. A layer naming a parameter
// the event does not have stays silent.
float EventInstance::TargetWeight(size_t index) const {
    const EventLayerDescription& l = description_.layers[index];
    if (l.parameter.empty())
        return 1.0f;
    for (size_t i = 0; i < description_.parameters.size(); ++i) {
        if (description_.parameters[i].name != l.parameter)
            continue;
        float v = parameterValues_[i];
        return v >= l.from && v <= l.to ? 1.0f : 0.0f;
    }
    return 0.0f;
}

void EventInstance::start() {
    if (!system_) {
        Log::Ef("EventInstance %s: the audio system is gone", description_.path);
        return;
    }
    if (state_ == PlaybackState::PLAYING)
        return;
    // A start during the fade-out only turns the fader round from where it is; the clips are not
    // played again from the beginning.
    if (state_ == PlaybackState::STOPPING) {
        state_ = PlaybackState::PLAYING;
        return;
    }
    state_ = PlaybackState::PLAYING;
    fader_ = description_.fadeIn > 0.0f ? 0.0f : 1.0f;
    // Weights jump to their targets, so a fresh start is shaped by the fade-in alone. Layers of
    // weight 0 are played too, silently, so a later parameter change only has to raise their gain.
    for (size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].weight = TargetWeight(i);
        if (layers_[i].voice)
            system_->backend().Play(layers_[i].voice, 0.0f);
    }
    ApplyGains();
}

void EventInstance::stop(StopMode mode) {
    if (state_ == PlaybackState::STOPPED)
        return;
    if (mode == StopMode::IMMEDIATE || description_.fadeOut <= 0.0f) {
        StopVoices();
        return;
    }
    // Only marks the state; Tick lowers the fader and stops the voices when it reaches 0.
    state_ = PlaybackState::STOPPING;
}

void EventInstance::StopVoices() {
    state_ = PlaybackState::STOPPED;
    fader_ = 0.0f;
    if (!system_)
        return;
    for (auto& layer : layers_)
        if (layer.voice)
            system_->backend().Stop(layer.voice);
    ApplyGains();
}

void EventInstance::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGains();
}

std::optional<float> EventInstance::getParameter(const std::string& name) const {
    for (size_t i = 0; i < description_.parameters.size(); ++i)
        if (description_.parameters[i].name == name)
            return parameterValues_[i];
    return std::nullopt;
}

bool EventInstance::setParameter(const std::string& name, float value) {
    for (size_t i = 0; i < description_.parameters.size(); ++i) {
        const EventParameterDescription& p = description_.parameters[i];
        if (p.name != name)
            continue;
        // Rounding comes before the clamp so the range has the last word: with a range of 1 to 6,
        // 4.6 becomes 5, and 6.7 becomes 7 and then 6.
        if (p.discrete)
            value = std::round(value);
        parameterValues_[i] = std::clamp(value, p.min, p.max);
        // While playing with a cross-fade the weights are left for Tick to move; in the other
        // cases they take effect at once.
        if (state_ == PlaybackState::STOPPED || description_.crossfade <= 0.0f) {
            for (size_t k = 0; k < layers_.size(); ++k) layers_[k].weight = TargetWeight(k);
            ApplyGains();
        }
        return true;
    }
    Log::Ef("EventInstance %s: no parameter \"%s\"", description_.path, name);
    return false;
}

// Moves linearly, a full 0 to 1 taking `seconds`. With 0.5 seconds and dt 0.1 the step is 0.2, so
// 0.3 goes to 0.5, and 0.9 stops at 1 instead of overshooting.
float EventInstance::Step(float current, float target, float seconds, float dt) {
    if (seconds <= 0.0f)
        return target;
    float delta = dt / seconds;
    return current < target ? std::min(target, current + delta) : std::max(target, current - delta);
}

void EventInstance::Tick(float dt) {
    if (state_ == PlaybackState::STOPPED)
        return;
    // Weights keep moving during the fade-out as well, so a parameter change is still heard then.
    for (size_t i = 0; i < layers_.size(); ++i)
        layers_[i].weight = Step(layers_[i].weight, TargetWeight(i), description_.crossfade, dt);
    if (state_ == PlaybackState::PLAYING) {
        fader_ = Step(fader_, 1.0f, description_.fadeIn, dt);
    } else {
        fader_ = Step(fader_, 0.0f, description_.fadeOut, dt);
        if (fader_ <= 0.0f) {
            // Sets the gains itself, so the call at the end is not needed on this path.
            StopVoices();
            return;
        }
    }
    ApplyGains();
}

void EventInstance::ApplyGains() {
    if (!system_)
        return;
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (!layers_[i].voice)
            continue;
        // Layer volume 0.8, weight 1, fader 0.5 and instance volume 0.5 give 0.2.
        float gain = description_.layers[i].volume * layers_[i].weight * fader_ * volume_;
        system_->backend().SetGain(layers_[i].voice, std::clamp(gain, 0.0f, 1.0f));
    }
}

}  // namespace platform
