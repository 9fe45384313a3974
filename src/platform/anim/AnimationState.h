#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/PoseRecipe.h"
#include "platform/anim/RigData.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/Event.h"

namespace platform {

// Plays a rig's clips on numbered tracks (the game uses track 0): one current
// entry per track and a queue after it. Update advances time and fires the
// callbacks; Apply poses a skeleton. It does not know what it is drawn on.
//
// Timing: an entry advances by delta × state timeScale × entry timeScale. A
// queued entry starts when its predecessor completes (its next loop end when it
// loops), then after its own delay of state time; the time left over in that
// update carries into it, so a long update fires every event exactly once and
// in order. Callbacks run inside Update; state-wide listeners after the entry's.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const RigData> rig);

    const RigData& data() const { return *rig_; }

    // Speed of every track (the golfer's walk start runs at 1.3).
    float timeScale = 1.0f;
    // Seconds of cross-fade when an entry replaces or follows another; 0 snaps.
    float defaultMix = 0.0f;

    // Replaces the track's entry and drops its queue. An unknown clip changes
    // nothing, logs an error and returns an inert entry (never null).
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Queues a clip after the last entry of the track; on an empty track it
    // becomes current at once and starts after `delay` seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
    // The track's current entry, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    // Ends the current entry and drops the queue; the skeleton keeps its pose.
    void ClearTrack(int track);
    void ClearTracks();

    // Advances every track by `delta` seconds and fires callbacks.
    void Update(float delta);
    // Poses `skeleton` from the rest pose; false (pose untouched) when no track plays.
    bool Apply(Skeleton& skeleton);
    // What Apply would pose now, as data to apply later (Skeleton::PoseLater).
    void CaptureRecipe(PoseRecipe& out) const;

    platform::Event<TrackEntry&> Start;
    platform::Event<TrackEntry&> End;
    platform::Event<TrackEntry&> Complete;
    platform::Event<TrackEntry&, const AnimationEvent&> Event;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        std::shared_ptr<TrackEntry> mixFrom;  // pose frozen where it was replaced
        float mixFromTime = 0.0f;
        float mixTime = 0.0f;
        float mixDuration = 0.0f;
    };

    std::shared_ptr<TrackEntry> NewEntry(int track, const std::string& name, bool loop,
                                         const char* operation);
    Track* TrackAt(int track);
    void UpdateTrack(Track& tr, float delta);
    // Plays `entry` up to `newTime`, firing its events and completions in time
    // order. False once a callback took the entry off its track.
    bool Advance(Track& tr, const std::shared_ptr<TrackEntry>& entry, float newTime);
    bool FireEvent(Track& tr, const std::shared_ptr<TrackEntry>& entry, const AnimationEvent& e, float at);
    bool FireComplete(Track& tr, const std::shared_ptr<TrackEntry>& entry, float at);
    void SwitchTo(Track& tr, const std::shared_ptr<TrackEntry>& next);
    void EndEntry(const std::shared_ptr<TrackEntry>& entry);
    void BeginMix(Track& tr, const std::shared_ptr<TrackEntry>& from);
    void DropQueue(Track& tr);
    static float NextCompletion(const TrackEntry& entry);
    static bool Still(const Track& tr, const std::shared_ptr<TrackEntry>& entry) {
        return tr.current == entry;
    }

    std::shared_ptr<const RigData> rig_;
    std::vector<std::unique_ptr<Track>> tracks_;
    std::vector<BoneLocal> base_;
    std::vector<BoneLocal> from_;
    PoseRecipe recipe_;
};

}  // namespace platform
