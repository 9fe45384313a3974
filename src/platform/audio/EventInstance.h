#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/EventDescription.h"

namespace platform {

class AudioClip;
class AudioSystem;

enum class StopMode { ALLOWFADEOUT, IMMEDIATE };
enum class PlaybackState { PLAYING, STOPPING, STOPPED };

// One playing copy of a middleware event: its looping layers, faded in and out
// as a whole and cross-faded against each other by the event's parameters.
// Events are mixed apart from the listener's master volume; their owner sets
// their volume. Made by AudioEvents::CreateInstance.
class EventInstance {
public:
    EventInstance(AudioSystem& system, EventDescription description);
    ~EventInstance();
    EventInstance(const EventInstance&) = delete;
    EventInstance& operator=(const EventInstance&) = delete;

    // Starts every layer from its beginning; on a playing event nothing
    // changes, on a fading-out one the fade turns back.
    void start();
    // ALLOWFADEOUT fades out over the event's fade-out time, then stops.
    void stop(StopMode mode);
    PlaybackState getPlaybackState() const { return state_; }

    // In [0, 1].
    void setVolume(float volume);
    float getVolume() const { return volume_; }

    // The current value of a named parameter; none for an unknown name.
    std::optional<float> getParameter(const std::string& name) const;
    // Clamps to the parameter's range (and rounds a discrete one); false and
    // an error for an unknown name.
    bool setParameter(const std::string& name, float value);

    const std::string& path() const { return description_.path; }
    int layerCount() const { return static_cast<int>(layers_.size()); }
    const std::string& layerClip(int index) const;
    // The gain a layer sends to the mixer now (0 when it is not playing).
    float layerGain(int index) const;

    // Audio module side: once per frame with the unscaled frame time.
    void Tick(float dt);
    // The audio system is going away.
    void Detach();

private:
    struct Layer {
        std::shared_ptr<AudioClip> clip;
        VoiceId voice = 0;
        float weight = 0.0f;
    };
    float TargetWeight(size_t index) const;
    void ApplyGains();
    void StopVoices();
    static float Step(float current, float target, float seconds, float dt);

    AudioSystem* system_;
    EventDescription description_;
    std::vector<Layer> layers_;
    std::vector<float> parameterValues_;
    PlaybackState state_ = PlaybackState::STOPPED;
    float volume_ = 1.0f;
    float fader_ = 0.0f;
};

}  // namespace platform
