/*
 * Works out where a track entry stands in its clip, and releases its listeners.
 */
#include "platform/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace platform {

TrackEntry::TrackEntry(const AnimationClip* clip, int track, bool loopClip)
    : loop(loopClip), clip_(clip), track_(track) {}

const std::string& TrackEntry::animationName() const {
    static const std::string none;
    return clip_ ? clip_->name : none;
}

float TrackEntry::animationTime() const {
    return ClipTime(trackTime_, animationEnd(), loop);
}

float TrackEntry::ClipTime(float trackTime, float end, bool loop) {
    // A missing or zero-length clip stays at 0, which also keeps fmod from dividing by zero.
    if (end <= 0.0f)
        return 0.0f;
    if (!loop)
        return std::min(trackTime, end);
    // With end 2, track time 5 gives 1, and exactly 2 wraps to 0.
    return std::fmod(trackTime, end);
}

void TrackEntry::DropListeners() {
    Start.Clear();
    End.Clear();
    Complete.Clear();
    Event.Clear();
}

}  // namespace platform
