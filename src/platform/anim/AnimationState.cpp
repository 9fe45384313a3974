/*
 * Plays clips on numbered tracks, each with a current entry, a queue and at most one fading
 * predecessor. SetAnimation replaces the current entry and AddAnimation queues behind it; Update
 * carries each track through its queue, and Advance fires the events and completions between the
 * old time and the new. Apply then captures the tracks as layers and poses the skeleton from them.
 * Listeners may change a track in mid-update, so after calling them the code asks Still whether to
 * go on with the entry.
 */
#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace platform {

using QuillonStudio::Debug::Log;

namespace {
// More loops than this in one update are skipped (a paused game resumed with a
// huge delta must not stall on a short looping clip).
constexpr long kMaxLoopsPerUpdate = 1000;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const RigData> rig) : rig_(std::move(rig)) {
    // A default rig stands in for a null one, so the other methods can use rig_ without a check.
    if (!rig_)
        rig_ = std::make_shared<const RigData>();
    defaultMix = rig_->defaultMix;
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const std::string& name, bool loop,
                                                     const char* operation) {
    const AnimationClip* clip = rig_->FindClip(name);
    if (!clip) {
        Log::Ef("%s: rig \"%s\" has no clip \"%s\"", operation, rig_->name, name);
        return nullptr;
    }
    if (track < 0) {
        Log::Ef("%s: track %d does not exist", operation, track);
        return nullptr;
    }
    return std::make_shared<TrackEntry>(clip, track, loop);
}

// Adds tracks up to the wanted index. Each is allocated separately, so a Track reference held
// during an update stays valid when a listener makes the vector grow.
AnimationState::Track* AnimationState::TrackAt(int track) {
    if (track < 0)
        return nullptr;
    while (static_cast<int>(tracks_.size()) <= track) tracks_.push_back(std::make_unique<Track>());
    return tracks_[static_cast<size_t>(track)].get();
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    auto entry = NewEntry(track, name, loop, "SetAnimation");
    // On failure the caller gets an entry with no clip that sits on no track. Listeners can be
    // added to it without a null check, and whatever was playing goes on.
    if (!entry)
        return std::make_shared<TrackEntry>(nullptr, track, loop);
    Track& tr = *TrackAt(track);
    std::shared_ptr<TrackEntry> old = tr.current;
    DropQueue(tr);
    // The new entry is in place before the old one's End listeners run. If one of them sets
    // another animation, that choice stands, since nothing below writes the current entry again.
    tr.current = entry;
    if (old) {
        BeginMix(tr, old);
        EndEntry(old);
    }
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop,
                                                         float delay) {
    auto entry = NewEntry(track, name, loop, "AddAnimation");
    if (!entry)
        return std::make_shared<TrackEntry>(nullptr, track, loop);
    entry->delay_ = std::max(0.0f, delay);
    Track& tr = *TrackAt(track);
    if (!tr.current) {
        tr.current = entry;
        return entry;
    }
    const TrackEntry& previous = tr.queue.empty() ? *tr.current : *tr.queue.back();
    // This start time is on the previous entry's clock, not the new entry's own, and is fixed at
    // the moment of queueing.
    entry->startAt_ = NextCompletion(previous);
    tr.queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size()))
        return nullptr;
    return tracks_[static_cast<size_t>(track)]->current;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size()))
        return;
    Track& tr = *tracks_[static_cast<size_t>(track)];
    std::shared_ptr<TrackEntry> old = tr.current;
    DropQueue(tr);
    // The fade is dropped along with the entry, so a cleared track stops adding to the pose at
    // once.
    tr.current.reset();
    tr.mixFrom.reset();
    if (old)
        EndEntry(old);
}

void AnimationState::ClearTracks() {
    // The size is read on every turn because an End listener may add tracks.
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

float AnimationState::NextCompletion(const TrackEntry& e) {
    float end = e.animationEnd();
    if (end <= 0.0f)
        return e.trackTime_;
    if (!e.loop)
        return std::max(end, e.trackTime_);
    // The next loop boundary strictly after now: a 2 second clip at 3 seconds gives 4, and at
    // exactly 4 it gives 6.
    return end * (std::floor(e.trackTime_ / end) + 1.0f);
}

void AnimationState::DropQueue(Track& tr) {
    for (auto& q : tr.queue) q->DropListeners();
    tr.queue.clear();
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
    // End goes only to entries that had their Start. The flag is set before the listeners run, so
    // a listener that comes back here cannot fire it twice.
    if (entry->started_ && !entry->ended_) {
        entry->ended_ = true;
        entry->End(*entry);
        End(*entry);
    }
    entry->DropListeners();
}

void AnimationState::BeginMix(Track& tr, const std::shared_ptr<TrackEntry>& from) {
    tr.mixFrom.reset();
    // There is no fade from an entry still waiting out its delay, as it has not been shown. A
    // switch in mid-fade drops the older fade instead of stacking a third pose.
    if (defaultMix <= 0.0f || !from->valid() || (!from->started_ && from->delay_ > 0.0f))
        return;
    tr.mixFrom = from;
    // The outgoing pose is frozen at this time while it fades.
    tr.mixFromTime = from->animationTime();
    tr.mixTime = 0.0f;
    tr.mixDuration = defaultMix;
}

void AnimationState::SwitchTo(Track& tr, const std::shared_ptr<TrackEntry>& next) {
    std::shared_ptr<TrackEntry> old = tr.current;
    tr.current = next;
    if (old) {
        BeginMix(tr, old);
        EndEntry(old);
    }
}

void AnimationState::Update(float delta) {
    // A negative timeScale counts as zero, so time never runs backwards.
    delta *= std::max(0.0f, timeScale);
    if (delta < 0.0f)
        delta = 0.0f;
    for (size_t i = 0; i < tracks_.size(); ++i) UpdateTrack(*tracks_[i], delta);
}

void AnimationState::UpdateTrack(Track& tr, float delta) {
    if (tr.mixFrom) {
        tr.mixTime += delta;
        if (tr.mixTime >= tr.mixDuration)
            tr.mixFrom.reset();
    }
    // Each pass plays the current entry up to the point where the next queued
    // entry takes over, then hands it the rest of the update.
    for (int pass = 0; tr.current && pass < 64; ++pass) {
        // Entries still queued after 64 passes wait for the next update, so a chain of zero-length
        // clips cannot hold the loop for ever.
        std::shared_ptr<TrackEntry> entry = tr.current;
        if (!entry->started_) {
            if (entry->delay_ > 0.0f) {
                if (delta < entry->delay_) {
                    entry->delay_ -= delta;
                    return;
                }
                // A delay of 0.3 met by a delta of 0.5 leaves 0.2 to play in this same update.
                delta -= entry->delay_;
                entry->delay_ = 0.0f;
            }
            entry->started_ = true;
            entry->Start(*entry);
            if (!Still(tr, entry))
                return;
            Start(*entry);
            if (!Still(tr, entry))
                return;
        }
        const float scale = std::max(0.0f, entry->timeScale);
        std::shared_ptr<TrackEntry> next = tr.queue.empty() ? nullptr : tr.queue.front();
        if (!next) {
            Advance(tr, entry, entry->trackTime_ + delta * scale);
            return;
        }
        if (entry->trackTime_ < next->startAt_) {
            // An entry with zero timeScale never reaches the handover, so the queue waits behind
            // it.
            if (scale <= 0.0f)
                return;
            // Converts track time into update time: 0.5 seconds of track at a timeScale of 2 use
            // up 0.25 of delta.
            float need = (next->startAt_ - entry->trackTime_) / scale;
            if (delta < need) {
                Advance(tr, entry, entry->trackTime_ + delta * scale);
                return;
            }
            // Advancing exactly to the handover fires the entry's completion before the next one
            // takes over.
            if (!Advance(tr, entry, next->startAt_))
                return;
            delta -= need;
        }
        // During the next entry's delay the current one plays on past its completion, and a loop
        // may begin another cycle.
        if (next->delay_ > 0.0f) {
            if (delta < next->delay_) {
                next->delay_ -= delta;
                Advance(tr, entry, entry->trackTime_ + delta * scale);
                return;
            }
            if (!Advance(tr, entry, entry->trackTime_ + next->delay_ * scale))
                return;
            delta -= next->delay_;
            next->delay_ = 0.0f;
        }
        // Listeners called by Advance may have changed the queue, in which case the pass starts
        // again with whatever is in front now.
        if (tr.queue.empty() || tr.queue.front() != next)
            continue;
        tr.queue.pop_front();
        SwitchTo(tr, next);
        if (!Still(tr, next))
            return;
        delta = std::max(0.0f, delta);
    }
}

bool AnimationState::FireEvent(Track& tr, const std::shared_ptr<TrackEntry>& entry, const AnimationEvent& e,
                               float at) {
    // The clock is set to the event's own moment, so a listener reads that time and not the end of
    // the update. The entry's listeners run before those of the whole state.
    entry->trackTime_ = at;
    entry->eventTime_ = at;
    entry->Event(*entry, e);
    if (!Still(tr, entry))
        return false;
    Event(*entry, e);
    return Still(tr, entry);
}

bool AnimationState::FireComplete(Track& tr, const std::shared_ptr<TrackEntry>& entry, float at) {
    entry->trackTime_ = at;
    entry->eventTime_ = at;
    // Counted before the listeners run, so a clip that does not loop completes only once.
    ++entry->completions_;
    entry->Complete(*entry);
    if (!Still(tr, entry))
        return false;
    Complete(*entry);
    return Still(tr, entry);
}

bool AnimationState::Advance(Track& tr, const std::shared_ptr<TrackEntry>& entry, float newTime) {
    const AnimationClip* clip = entry->clip_;
    // eventTime_ marks how far events have been delivered. Each stretch excludes its start and
    // includes its end, so an event on the edge between two updates fires in just one of them.
    const float from = entry->eventTime_;
    if (!clip || newTime <= from) {
        entry->trackTime_ = std::max(entry->trackTime_, newTime);
        return true;
    }
    const float end = clip->duration;
    if (end <= 0.0f || !entry->loop) {
        for (const AnimationEvent& e : clip->events)
            if (e.time > from && e.time <= newTime && !FireEvent(tr, entry, e, e.time))
                return false;
        if (from < end && end <= newTime && entry->completions_ == 0 && !FireComplete(tr, entry, end))
            return false;
        // A clip without length completes the first time it is advanced.
        if (end <= 0.0f && entry->completions_ == 0 && !FireComplete(tr, entry, newTime))
            return false;
    } else {
        // For a 2 second clip going from 1.5 to 4.5, first is 0 and last is 2: completions fire at
        // 2 and 4, and an event at 0.5 fires at 2.5 and 4.5.
        long first = from < 0.0f ? 0 : static_cast<long>(std::floor(from / end));
        long last = static_cast<long>(std::floor(newTime / end));
        first = std::max(first, last - kMaxLoopsPerUpdate);
        for (long k = first; k <= last; ++k) {
            const float base = static_cast<float>(k) * end;
            for (const AnimationEvent& e : clip->events) {
                float at = base + e.time;
                if (at > from && at <= newTime && !FireEvent(tr, entry, e, at))
                    return false;
            }
            float boundary = base + end;
            // A cycle's completion follows its own events and comes before those of the next
            // cycle.
            if (boundary > from && boundary <= newTime && !FireComplete(tr, entry, boundary))
                return false;
        }
    }
    entry->trackTime_ = newTime;
    entry->eventTime_ = newTime;
    return true;
}

void AnimationState::CaptureRecipe(PoseRecipe& out) const {
    out.Clear();
    // An entry waiting out its delay sets this flag but adds no layer below.
    out.any = std::any_of(tracks_.begin(), tracks_.end(), [](const std::unique_ptr<Track>& t) {
        return (t->current && t->current->valid()) || t->mixFrom;
    });
    if (!out.any)
        return;
    for (const auto& t : tracks_) {
        const Track& tr = *t;
        const std::shared_ptr<TrackEntry>& entry = tr.current;
        const bool live = entry && entry->valid() && (entry->started_ || entry->delay_ <= 0.0f);
        const bool mixing = tr.mixFrom && tr.mixDuration > 0.0f;
        PoseLayer layer;
        if (live) {
            layer.clip = entry->clip_;
            layer.trackTime = entry->trackTime_;
            layer.loop = entry->loop;
        }
        if (mixing) {
            layer.mixFrom = tr.mixFrom->clip_;
            layer.mixFromTime = tr.mixFromTime;
            // A fade 0.05 seconds into a duration of 0.2 gives an alpha of 0.25. With no live
            // entry to fade towards, alpha keeps its default.
            if (live)
                layer.alpha = std::clamp(tr.mixTime / tr.mixDuration, 0.0f, 1.0f);
        }
        if (layer.clip || layer.mixFrom)
            out.layers.push_back(layer);
    }
}

bool AnimationState::Apply(Skeleton& skeleton) {
    CaptureRecipe(recipe_);
    // False tells the caller that no track had anything to show and the skeleton was not touched.
    if (!recipe_.any)
        return false;
    recipe_.ApplyTo(skeleton, base_, from_);
    return true;
}

}  // namespace platform
