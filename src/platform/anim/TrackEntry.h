#pragma once

#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Event.h"

namespace platform {

class AnimationState;

// One clip playing (or queued) on a track of an AnimationState. Hold it by the
// shared pointer the state returns; callbacks receive it by reference, so a
// callback never needs to capture its own entry. Listeners are dropped once the
// entry has ended.
//
// Callbacks, in the order they can fire: Start (the first update in which the
// entry plays), Event (each event of the clip it passes, with its string
// value), Complete (the clip reached its end; for looping clips at every loop
// end), End (the entry left its track: replaced, cleared, or followed by the
// next queued entry). An entry replaced before its end never completes and its
// pending events never fire. Start and End come in pairs.
class TrackEntry {
public:
    TrackEntry(const AnimationClip* clip, int track, bool loop);

    const AnimationClip* animation() const { return clip_; }
    const std::string& animationName() const;
    int trackIndex() const { return track_; }
    // False for the inert entry handed back when a clip name is unknown.
    bool valid() const { return clip_ != nullptr; }

    bool loop = false;
    // Speed of this entry (multiplies the state's time scale).
    float timeScale = 1.0f;

    // Seconds this entry has played, time scales applied (0 while it waits).
    float trackTime() const { return trackTime_; }
    // Where in the clip it is: wrapped for looping clips, held at the end otherwise.
    float animationTime() const;
    // The same for any track time of a clip `end` seconds long.
    static float ClipTime(float trackTime, float end, bool loop);
    float animationStart() const { return 0.0f; }
    float animationEnd() const { return clip_ ? clip_->duration : 0.0f; }
    // Seconds still to wait before a queued entry starts, after its predecessor completed.
    float delay() const { return delay_; }
    // Whether a non-looping entry has reached its end (looping: at least one loop).
    bool isComplete() const { return completions_ > 0; }
    bool hasStarted() const { return started_; }
    bool hasEnded() const { return ended_; }

    platform::Event<TrackEntry&> Start;
    platform::Event<TrackEntry&> End;
    platform::Event<TrackEntry&> Complete;
    platform::Event<TrackEntry&, const AnimationEvent&> Event;

private:
    friend class AnimationState;
    void DropListeners();

    const AnimationClip* clip_ = nullptr;
    int track_ = 0;
    float trackTime_ = 0.0f;
    float eventTime_ = -1.0f;  // events after this track time have not fired yet
    float delay_ = 0.0f;
    float startAt_ = 0.0f;  // the predecessor's track time at which this entry may start
    int completions_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace platform
