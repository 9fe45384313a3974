/*
 * Keeps a table of voices with no sound output, each with a clip, its settings, a state and a
 * position in seconds. The setters only store values; Play, Pause, Resume, Stop and Seek change
 * state and position, and Advance moves the playing voices on and ends them. Time passes only
 * through Advance, so a voice stands still between its calls. An id that is not in the table is
 * ignored by the commands and answered with defaults by the queries.
 */
#include "platform/audio/NullAudioBackend.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {

NullAudioBackend::Voice* NullAudioBackend::Get(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const NullAudioBackend::Voice* NullAudioBackend::Get(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId NullAudioBackend::CreateVoice() {
    VoiceId id = next_++;
    voices_[id] = Voice{};
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) {
    voices_.erase(voice);
}

// A new clip, even a null one, stops the voice and rewinds it; the settings stay as they were.
void NullAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    if (Voice* v = Get(voice)) {
        v->clip = std::move(clip);
        v->state = VoiceState::Stopped;
        v->offset = 0.0;
    }
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Get(voice))
        v->settings.gain = gain;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Get(voice))
        v->settings.pitch = pitch;
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Get(voice))
        v->settings.loop = loop;
}

void NullAudioBackend::SetReverbSend(VoiceId voice, bool send) {
    if (Voice* v = Get(voice))
        v->settings.reverbSend = send;
}

void NullAudioBackend::SetLowPass(VoiceId voice, bool enabled, float cutoffFrequency) {
    if (Voice* v = Get(voice)) {
        v->settings.lowPass = enabled;
        v->settings.cutoffFrequency = cutoffFrequency;
    }
}

VoiceSettings NullAudioBackend::Settings(VoiceId voice) const {
    const Voice* v = Get(voice);
    return v ? v->settings : VoiceSettings{};
}

// Brings a requested start into the clip: negative offsets become 0, and a looping voice wraps, so
// 7.5 s in a 3 s clip gives 1.5. Without looping the 7.5 is returned as it is, and the callers
// take an offset at or past the length as the end.
double NullAudioBackend::Normalized(const Voice& v, double offset) {
    double length = v.clip ? v.clip->length() : 0.0;
    if (offset < 0.0)
        offset = 0.0;
    if (length <= 0.0)
        return 0.0;
    if (v.settings.loop)
        return std::fmod(offset, length);
    return offset;
}

void NullAudioBackend::Play(VoiceId voice, float offset) {
    Voice* v = Get(voice);
    if (!v || !v->clip)
        return;
    v->offset = Normalized(*v, offset);
    // A start past the end, or a clip of zero length, leaves the voice stopped instead of playing.
    v->state = v->offset < v->clip->length() ? VoiceState::Playing : VoiceState::Stopped;
    if (v->state == VoiceState::Stopped)
        v->offset = 0.0;
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Get(voice); v && v->state == VoiceState::Playing)
        v->state = VoiceState::Paused;
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = Get(voice); v && v->state == VoiceState::Paused)
        v->state = VoiceState::Playing;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Get(voice)) {
        v->state = VoiceState::Stopped;
        v->offset = 0.0;
    }
}

VoiceState NullAudioBackend::State(VoiceId voice) const {
    const Voice* v = Get(voice);
    return v ? v->state : VoiceState::Stopped;
}

float NullAudioBackend::Offset(VoiceId voice) const {
    const Voice* v = Get(voice);
    return v && v->state != VoiceState::Stopped ? static_cast<float>(v->offset) : 0.0f;
}

void NullAudioBackend::Seek(VoiceId voice, float offset) {
    Voice* v = Get(voice);
    if (!v || v->state == VoiceState::Stopped)
        return;
    // The clip needs no null check here: only Play leaves the stopped state, it requires a clip,
    // and SetClip stops the voice again.
    v->offset = Normalized(*v, offset);
    if (v->offset >= v->clip->length())
        Stop(voice);
}

void NullAudioBackend::Advance(float seconds) {
    for (auto& [id, v] : voices_) {
        if (v.state != VoiceState::Playing || !v.clip)
            continue;
        double length = v.clip->length();
        // Pitch scales the speed, so 0.5 s at pitch 2 moves the position by 1 s.
        v.offset += static_cast<double>(seconds) * v.settings.pitch;
        if (v.offset < length)
            continue;
        if (v.settings.loop) {
            // The overshoot is carried into the next round to keep the loop in time: 1.9 s plus
            // 0.3 s in a 2 s clip lands at 0.2 s.
            v.offset = std::fmod(v.offset, length);
        } else {
            v.state = VoiceState::Stopped;
            v.offset = 0.0;
        }
    }
}

}  // namespace platform
