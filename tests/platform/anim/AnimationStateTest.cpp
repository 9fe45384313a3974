/*
 * Plays the clips of a small test rig through an AnimationState and checks when its start, event,
 * complete and end callbacks come, and in what order. Tests put clips on track 0 with SetAnimation
 * or AddAnimation, move time with Update or Run, and then read the journal that Watch fills. An
 * end is reported at once when an entry is replaced or cleared, while a start waits for an Update.
 * The expected numbers rest on the clip lengths: "once" lasts 1 s, "cycle" 0.5 s, "other" 0.4 s
 * and "blip" 0.2 s. The pose tests pass the state on to a Skeleton through Apply.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRig.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

// Plays the test rig and writes every callback into a journal:
// "<clip> start|event:<string>|complete|end".
class StateTest : public ::testing::Test {
protected:
    // The rig has to stay declared before the state, which is constructed from it.
    std::shared_ptr<const RigData> rig = MakeTestRig();
    AnimationState state{rig};
    std::vector<std::string> journal;

    // Returns the entry it was given, so a call can be wrapped round SetAnimation or AddAnimation.
    // Listening only after the clip has been set loses nothing, because the start is not reported
    // until a later Update. The lambdas hold the fixture's address.
    std::shared_ptr<TrackEntry> Watch(std::shared_ptr<TrackEntry> e) {
        e->Start.Add([this](TrackEntry& t) { journal.push_back(t.animationName() + " start"); });
        e->End.Add([this](TrackEntry& t) { journal.push_back(t.animationName() + " end"); });
        e->Complete.Add([this](TrackEntry& t) { journal.push_back(t.animationName() + " complete"); });
        e->Event.Add([this](TrackEntry& t, const AnimationEvent& ev) {
            journal.push_back(t.animationName() + " event:" + ev.stringValue);
        });
        return e;
    }
    // Moves on in whole steps, so the total can overrun the asked time by less than one step; the
    // small margin keeps rounding from adding a step. Tests about long frames call Update directly
    // instead.
    void Run(float seconds, float step = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += step) state.Update(step);
    }
    // Compares whole journal lines, so the text must match exactly; a misspelt one counts 0 and
    // would let an "expected 0" check pass.
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), what));
    }
};

TEST_F(StateTest, CompletesAtTheEndOfTheClipOnce) {
    auto e = Watch(state.SetAnimation(0, "once", false));
    float completedAt = -1.0f;
    // Reads the entry's time inside the callback. The two updates reach 1.05 s, but the entry must
    // read 1.0 at that moment.
    e->Complete.Add([&](TrackEntry& t) { completedAt = t.trackTime(); });
    state.Update(0.95f);
    EXPECT_EQ(Count("once complete"), 0);
    state.Update(0.1f);
    EXPECT_EQ(Count("once complete"), 1);
    EXPECT_FLOAT_EQ(completedAt, 1.0f);  // reported at the clip's end, not the update's
    Run(2.0f);
    EXPECT_EQ(Count("once complete"), 1);
    EXPECT_TRUE(e->isComplete());
    EXPECT_EQ(state.GetCurrent(0), e);  // a finished clip stays current and holds its pose
}

TEST_F(StateTest, LoopingClipCompletesAtEveryLoopEnd) {
    Watch(state.SetAnimation(0, "cycle", true));
    // In 1.2 s the half-second loop ends at 0.5 and 1.0.
    Run(1.2f);
    EXPECT_EQ(Count("cycle complete"), 2);
    EXPECT_EQ(Count("cycle event:tick"), 2);  // 0.25 and 0.75; 1.25 is not reached yet
    state.Update(2.0f);                       // one long frame to 3.2 s: four more loop ends
    EXPECT_EQ(Count("cycle complete"), 6);
    // The long frame also passes the ticks at 1.25, 1.75, 2.25 and 2.75, and stops short of the
    // one at 3.25.
    EXPECT_EQ(Count("cycle event:tick"), 6);
    // Finishing a loop is a completion and not an end; an end would mean that the entry had left
    // the track.
    EXPECT_EQ(Count("cycle end"), 0);
}

TEST_F(StateTest, ReplacedEntryNeverCompletesAndItsPendingEventsNeverFire) {
    auto first = Watch(state.SetAnimation(0, "once", false));
    // Stops before the event at 0.5 s, so that both events and the completion are still to come
    // when the clip is replaced.
    state.Update(0.3f);
    auto second = Watch(state.SetAnimation(0, "other", false));
    // No update has run since the replacement: the old entry's end is already in the journal, but
    // "other start" is not.
    EXPECT_EQ(journal, (std::vector<std::string>{"once start", "once end"}));
    state.Update(2.0f);
    EXPECT_EQ(Count("once event:once.Hit"), 0);
    EXPECT_EQ(Count("once complete"), 0);
    EXPECT_EQ(Count("other complete"), 1);
    // Ended and complete are separate facts: an entry that was cut off has ended without ever
    // being complete.
    EXPECT_TRUE(first->hasEnded());
    EXPECT_FALSE(first->isComplete());
}

TEST_F(StateTest, ReplacingInsideAnEventDropsTheRestOfTheOldEntrysFrame) {
    // One 2-second frame passes both events and the end of "once"; the first
    // event replaces the clip, so neither the second event nor the completion
    // of the replaced entry may fire.
    auto first = Watch(state.SetAnimation(0, "once", false));
    first->Event.Add([this](TrackEntry&, const AnimationEvent& ev) {
        if (ev.name == "mid")
            Watch(state.SetAnimation(0, "blip", false));
    });
    state.Update(2.0f);
    // The new clip has not started, although most of the 2 s were left. A replacement made inside
    // a callback waits for the next update, unlike a queued clip, which takes over the rest of the
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"once start", "once event:once.Hit", "once end"}));
    state.Update(1.0f / 60.0f);
    EXPECT_EQ(Count("blip start"), 1);
    EXPECT_EQ(Count("once complete"), 0);
    EXPECT_EQ(Count("once event:late"), 0);
}

TEST_F(StateTest, EventsFireOnceWithTheirStringValueEvenOnALongFrame) {
    // Holds the event's name, which is not its string value: the event named "mid" carries
    // "once.Hit", and the journal shows the latter.
    std::vector<std::pair<std::string, float>> seen;
    auto e = Watch(state.SetAnimation(0, "once", false));
    e->Event.Add([&](TrackEntry& t, const AnimationEvent& ev) { seen.push_back({ev.name, t.trackTime()}); });
    // A queued clip makes the long frame run past the end of "once" and into a hand-over, where an
    // event could most easily be lost or fired twice.
    state.AddAnimation(0, "other", false, 0.0f);
    state.Update(2.0f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "mid");
    EXPECT_FLOAT_EQ(seen[0].second, 0.5f);  // the entry's time reads the event's moment
    EXPECT_EQ(seen[1].first, "late");
    state.Update(2.0f);
    EXPECT_EQ(Count("once event:once.Hit"), 1);
    EXPECT_EQ(Count("once event:late"), 1);
    EXPECT_EQ(Count("once complete"), 1);
}

TEST_F(StateTest, QueuedClipStartsWhenTheCurrentCompletes) {
    Watch(state.SetAnimation(0, "once", false));
    auto queued = Watch(state.AddAnimation(0, "other", false, 0.0f));
    // By 0.99 s both events of "once" have passed, but its end at 1.0 s has not, so the queued
    // clip must still wait.
    state.Update(0.99f);
    EXPECT_EQ(Count("other start"), 0);
    state.Update(0.05f);
    // The whole hand-over happens in order within the one update.
    EXPECT_EQ(journal, (std::vector<std::string>{"once start", "once event:once.Hit", "once event:late",
                                                 "once complete", "once end", "other start",
                                                 "other event:other.Begin"}));
    EXPECT_EQ(state.GetCurrent(0), queued);
    EXPECT_NEAR(queued->trackTime(), 0.04f, 1e-5f);  // the rest of the update carries over
}

TEST_F(StateTest, QueuedClipWaitsForItsDelayAfterTheCompletion) {
    Watch(state.SetAnimation(0, "once", false));
    // The delay runs from the completion at 1.0 s, so the start is due at 1.5 s; runs to 1.4 s and
    // then 1.6 s fall on either side of it.
    auto queued = Watch(state.AddAnimation(0, "other", false, 0.5f));
    Run(1.4f);
    EXPECT_EQ(Count("once complete"), 1);
    EXPECT_EQ(Count("other start"), 0);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "once");  // holds its last pose meanwhile
    Run(0.2f);
    EXPECT_EQ(Count("other start"), 1);
    // The tolerance is a little more than one frame of 1/60 s, because Run may overshoot by part
    // of a step.
    EXPECT_NEAR(queued->trackTime(), 1.6f - 1.5f, 0.02f);
}

TEST_F(StateTest, QueuedAfterALoopStartsAtTheNextLoopEnd) {
    Watch(state.SetAnimation(0, "cycle", true));
    // The loop end at 0.5 s is already past when the clip is queued, so the next one is at 1.0 s.
    // The reading at 0.95 s comes just before it.
    state.Update(0.6f);  // in the second loop
    Watch(state.AddAnimation(0, "other", false, 0.0f));
    state.Update(0.35f);
    EXPECT_EQ(Count("other start"), 0);
    state.Update(0.1f);  // 1.05 s: the loop ended at 1.0
    EXPECT_EQ(Count("cycle complete"), 2);
    EXPECT_EQ(Count("other start"), 1);
    EXPECT_EQ(Count("cycle event:tick"), 2);  // 0.25 and 0.75, nothing from the loop after
}

TEST_F(StateTest, QueueOnAnEmptyTrackStartsAfterTheDelay) {
    auto e = Watch(state.AddAnimation(0, "other", false, 0.3f));
    // The entry is current as soon as it is queued, even though it has not started. Being current
    // is therefore no proof that a clip is playing.
    EXPECT_EQ(state.GetCurrent(0), e);
    state.Update(0.2f);
    EXPECT_TRUE(journal.empty());
    state.Update(0.2f);
    EXPECT_EQ(journal, (std::vector<std::string>{"other start", "other event:other.Begin"}));
    // The two updates make 0.4 s, of which the delay takes 0.3 s.
    EXPECT_NEAR(e->trackTime(), 0.1f, 1e-5f);
}

TEST_F(StateTest, ChainOfShortQueuedClipsPlaysThroughInOneLongFrame) {
    Watch(state.SetAnimation(0, "blip", false));
    Watch(state.AddAnimation(0, "other", false, 0.0f));
    Watch(state.AddAnimation(0, "blip", false, 0.0f));
    state.Update(1.0f);
    EXPECT_EQ(Count("blip event:blip"), 2);
    EXPECT_EQ(Count("other event:other.Begin"), 1);
    EXPECT_EQ(Count("blip complete"), 2);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "blip");
    // The second "blip" begins at 0.2 + 0.4 = 0.6 s and so has 0.4 s of track time. That is past
    // its own length of 0.2 s, since track time runs on after a clip has completed.
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 1.0f - 0.2f - 0.4f, 1e-5f);
}

// The two scales multiply, so the 1-second clip needs 1 / (entryScale * stateScale) seconds: 3 *
// 1.3 = 3.9 gives about 0.256 s.
struct ScaleCase {
    float entryScale;
    float stateScale;
    float expectedSeconds;  // of updates until the 1-second clip completes
};

class TimeScaleTest : public StateTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, ScalesChangeWhenTheClipCompletes) {
    const ScaleCase c = GetParam();
    state.timeScale = c.stateScale;
    auto e = Watch(state.SetAnimation(0, "once", false));
    e->timeScale = c.entryScale;
    // The completion has to fall in a window of about 0.05 s on either side of the expected time.
    // Steps of 0.01 s keep the stepping error well inside it, even for the shortest case.
    Run(c.expectedSeconds - 0.05f, 0.01f);
    EXPECT_EQ(Count("once complete"), 0);
    Run(0.1f, 0.01f);
    EXPECT_EQ(Count("once complete"), 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 1.0f, 1.0f}, ScaleCase{2.0f, 1.0f, 0.5f},
                                           ScaleCase{1.0f, 0.5f, 2.0f}, ScaleCase{3.0f, 1.3f, 1.0f / 3.9f},
                                           ScaleCase{0.2f, 1.0f, 5.0f}));

TEST_F(StateTest, ZeroTimeScaleFreezesTheEntry) {
    auto e = Watch(state.SetAnimation(0, "once", false));
    e->timeScale = 0.0f;
    // The queued clip waits for a completion that a frozen entry never reaches, so it must not
    // start however long the state runs.
    state.AddAnimation(0, "other", false, 0.0f);
    Run(3.0f);
    EXPECT_FLOAT_EQ(e->trackTime(), 0.0f);
    EXPECT_EQ(Count("once complete"), 0);
    EXPECT_EQ(state.GetCurrent(0), e);
}

TEST_F(StateTest, LeftoverTimeIsScaledByTheNextEntrysScale) {
    auto first = state.SetAnimation(0, "once", false);
    first->timeScale = 2.0f;  // completes after 0.5 s
    auto next = state.AddAnimation(0, "once", false, 0.0f);
    next->timeScale = 0.5f;
    // What is handed on is real time and not time already scaled by the first entry: 0.2 * 0.5 =
    // 0.1. Passing on the first clip's own surplus of 0.4 would give 0.2.
    state.Update(0.7f);  // 0.2 s left over, playing at half speed
    EXPECT_EQ(state.GetCurrent(0), next);
    EXPECT_NEAR(next->trackTime(), 0.1f, 1e-5f);
}

TEST_F(StateTest, AnimationTimeWrapsLoopsAndHoldsTheEndOtherwise) {
    auto loop = state.SetAnimation(0, "cycle", true);
    state.Update(1.2f);
    EXPECT_NEAR(loop->trackTime(), 1.2f, 1e-5f);
    // Track time keeps growing over the loops, while animation time is the place within the clip:
    // 1.2 s less two loops of 0.5 s leaves 0.2 s.
    EXPECT_NEAR(loop->animationTime(), 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(loop->animationEnd(), 0.5f);
    auto once = state.SetAnimation(0, "once", false);
    state.Update(3.0f);
    EXPECT_NEAR(once->trackTime(), 3.0f, 1e-5f);
    // Without a loop the place in the clip stops at its end, though track time has gone on to 3 s.
    EXPECT_FLOAT_EQ(once->animationTime(), 1.0f);
    EXPECT_FLOAT_EQ(once->animationEnd(), 1.0f);
}

TEST_F(StateTest, StateWideListenersHearEveryEntryAfterTheEntrysOwn) {
    std::vector<std::string> order;
    // The state's listener is added before the entry's own, so hearing the entry first cannot come
    // from the order of adding.
    state.Complete.Add([&](TrackEntry& t) { order.push_back("state " + t.animationName()); });
    state.Event.Add(
        [&](TrackEntry&, const AnimationEvent& ev) { order.push_back("state event " + ev.name); });
    auto e = state.SetAnimation(0, "blip", false);
    e->Complete.Add([&](TrackEntry&) { order.push_back("entry blip"); });
    state.AddAnimation(0, "other", false, 0.0f);
    state.Update(1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"state event blip", "entry blip", "state blip",
                                               "state event begin", "state other"}));
}

TEST_F(StateTest, ClearTrackEndsTheEntryDropsTheQueueAndKeepsThePose) {
    Skeleton skeleton(rig);
    Watch(state.SetAnimation(0, "once", false));
    Watch(state.AddAnimation(0, "other", false, 0.0f));
    state.Update(0.5f);
    ASSERT_TRUE(state.Apply(skeleton));
    // The arm turns from 0 to 90 degrees over the one second of "once", which makes 45 at the
    // half.
    float posed = skeleton.FindBone("arm")->local.rotation;
    EXPECT_NEAR(posed, 45.0f, 1e-3f);
    state.ClearTrack(0);
    EXPECT_EQ(Count("once end"), 1);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    state.Update(2.0f);
    // With no entry on the track Apply returns false and leaves the skeleton alone, so the arm
    // keeps its last angle instead of falling back to rest.
    EXPECT_FALSE(state.Apply(skeleton));
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->local.rotation, posed);
    EXPECT_EQ(Count("other start"), 0);
}

TEST_F(StateTest, NonLoopingClipHoldsItsLastPose) {
    Skeleton skeleton(rig);
    state.SetAnimation(0, "once", false);
    // Five seconds go far past the 1-second clip; the arm must stay at the final 90 degrees and
    // neither wrap nor reset.
    state.Update(5.0f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("arm")->local.rotation, 90.0f, 1e-4f);
}

TEST_F(StateTest, UnknownClipChangesNothingAndLogsTheName) {
    std::vector<std::string> errors;
    QuillonStudio::Debug::Log::SetCapture([&](QuillonStudio::Debug::LogLevel level, const std::string& text) {
        if (level == QuillonStudio::Debug::LogLevel::Error)
            errors.push_back(text);
    });
    QuillonStudio::Debug::Log::SetConsole(false);
    auto current = state.SetAnimation(0, "once", false);
    auto bad = state.SetAnimation(0, "swing_strongg", false);
    auto badQueued = state.AddAnimation(0, "nope", true, 0.0f);
    // Capture and console are put back before the first ASSERT. A failed ASSERT leaves the test at
    // once, and the capture would then still write into a local vector that no longer exists.
    QuillonStudio::Debug::Log::SetCapture({});
    QuillonStudio::Debug::Log::SetConsole(true);
    // An unknown name gives back an entry that is invalid but not null, so a caller that hooks
    // callbacks on the result does not have to test the pointer first.
    ASSERT_NE(bad, nullptr);
    EXPECT_FALSE(bad->valid());
    EXPECT_FALSE(badQueued->valid());
    EXPECT_EQ(state.GetCurrent(0), current);
    // The messages can be checked only while the log has its sink enabled; the rest of the test
    // holds either way.
    if (QuillonStudio::Debug::Log::SinkEnabled()) {
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_NE(errors[0].find("swing_strongg"), std::string::npos);
        EXPECT_NE(errors[0].find("test"), std::string::npos);
    }
    // The clip set before the two bad calls must still run to its end, which shows that neither of
    // them disturbed it.
    state.Update(2.0f);
    EXPECT_TRUE(current->isComplete());
}

TEST_F(StateTest, CrossFadeBlendsFromTheReplacedPoseWithoutChangingTiming) {
    Skeleton skeleton(rig);
    state.defaultMix = 0.2f;
    state.SetAnimation(0, "once", false);
    state.Update(1.0f);                                        // arm at 90
    auto next = Watch(state.SetAnimation(0, "other", false));  // does not key the arm: rest 0
    state.Update(0.1f);
    state.Apply(skeleton);
    // Halfway through the 0.2 s mix the two poses count equally: 0.5 * 90 + 0.5 * 0 = 45.
    EXPECT_NEAR(skeleton.FindBone("arm")->local.rotation, 45.0f, 1e-3f);
    state.Update(0.1f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("arm")->local.rotation, 0.0f, 1e-3f);
    // Had the new clip waited for the mix to finish, it would have played only 0.25 s of its 0.4 s
    // and could not be complete.
    state.Update(0.25f);
    EXPECT_EQ(Count("other complete"), 1);  // 0.4 s clip, 0.45 s played
}

TEST_F(StateTest, EntryCallbacksMayReplaceTheEntryFromItsOwnCompletion) {
    // The golfer's swing starts its turn-back from the swing's completion.
    auto swing = Watch(state.SetAnimation(0, "blip", false));
    std::shared_ptr<TrackEntry> back;
    swing->Complete.Add([&](TrackEntry&) {
        back = Watch(state.SetAnimation(0, "other", false));
        // Queued from inside the same callback, "cycle" lines up behind the new clip and not
        // behind the one that is just completing.
        state.AddAnimation(0, "cycle", true, 0.0f);
    });
    Run(1.0f);
    EXPECT_EQ(Count("blip complete"), 1);
    // The entry is replaced in the middle of its own completion, and must still report its end
    // exactly once.
    EXPECT_EQ(Count("blip end"), 1);
    EXPECT_EQ(Count("other complete"), 1);
    // "blip" ends at about 0.2 s and "other" 0.4 s later, so by 1 s the loop has taken over.
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "cycle");
}

}  // namespace
