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
    float end = animationEnd();
    if (end <= 0.0f)
        return 0.0f;
    if (!loop)
        return std::min(trackTime_, end);
    return std::fmod(trackTime_, end);
}

void TrackEntry::DropListeners() {
    Start.Clear();
    End.Clear();
    Complete.Clear();
    Event.Clear();
}

}  // namespace platform
