// The boys of the creature testbed played headless: the transitions every boy
// shares (clips, their speeds, the running sound and when each one calls
// back), and the three variants over time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hazards/HazardScene.h"
#include "mechanisms/BoyInForeground.h"
#include "mechanisms/MetroBoy.h"
#include "mechanisms/MetroSwitch.h"
#include "mechanisms/RunningBoyInForeground.h"

using hazards_test::HazardScene;
using hazards_test::kFrame;
using platform::Vector3;

namespace {

struct BoyScene : HazardScene {
    bool Load() { return HazardScene::Load("testbeds/TestCreatures"); }
    // Runs `seconds` of game time in frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    void GolferAt(float x) const {
        const Vector3 at = golfer->transform()->position();
        golfer->transform()->SetPosition({x, at.y, at.z});
    }
    // Gives the clip's length at normal speed, so callers divide by the time scale it is played
    // at. A clip that does not exist gives -1, which makes the sums built on it too short.
    static float ClipLength(BoyAnimationController* boy, const std::string& clip) {
        const auto* c = boy->skeletonAnimation->state().data().FindClip(clip);
        return c ? c->duration : -1.0f;
    }
};

struct Played {
    std::string clip;
    bool loop;
    float timeScale;
    // Lets whole sequences be compared with EXPECT_EQ. Name and looping must match exactly, the
    // time scale within a small tolerance.
    bool operator==(const Played& o) const {
        return clip == o.clip && loop == o.loop && std::abs(timeScale - o.timeScale) < 1e-6f;
    }
};

// GoogleTest prints the sequences through this when they differ.
std::ostream& operator<<(std::ostream& os, const Played& p) {
    return os << p.clip << (p.loop ? " looping" : " once") << " x" << p.timeScale;
}

// What a transition does to the running sound; Unchanged means it stays as it was before, playing
// or not.
enum class Sound { Unchanged, Plays, Stopped };

}  // namespace

// Each case puts the boy into a state that can reveal its effect on the sound, runs one transition
// and records every new entry on track 0 until the clips are over. The recorded sequence, the
// sound and the time of the callback are then compared with the table.
TEST(BoyTransitions, EachPlaysItsClipsAtItsSpeedsAndCallsBackWhenItsClipEnds) {
    using Boy = BoyAnimationController;
    struct Case {
        const char* name;
        // The callback is handed to every case; the two loops ignore it because they have no end
        // to report.
        std::function<void(Boy&, Boy::Action)> run;
        std::vector<Played> clips;
        int callbackAfter;  // index into clips; -1: takes no callback
        Sound sound;
    } cases[] = {
        {"StartStandingLoop", [](Boy& b, Boy::Action) { b.StartStandingLoop(); },
         {{"standing_loop", true, 1.0f}}, -1, Sound::Unchanged},
        {"StartCrouchLoop", [](Boy& b, Boy::Action) { b.StartCrouchLoop(); },
         {{"crouch_idle", true, 1.0f}}, -1, Sound::Unchanged},
        {"StandToCrouch", [](Boy& b, Boy::Action a) { b.StandToCrouch(a); },
         {{"standing_to_crouch", false, 1.0f}, {"crouch_idle", true, 1.0f}}, 0, Sound::Unchanged},
        {"CrouchToRun", [](Boy& b, Boy::Action a) { b.CrouchToRun(a); },
         {{"crouch_to_run", false, 5.0f}, {"run_loop", true, 1.5f}}, 0, Sound::Plays},
        {"StandToRun", [](Boy& b, Boy::Action a) { b.StandToRun(a); },
         {{"standing_to_crouch", false, 10.0f}, {"crouch_to_run", false, 5.0f}, {"run_loop", true, 1.5f}}, 1,
         Sound::Plays},
        {"RunToStand", [](Boy& b, Boy::Action a) { b.RunToStand(a); },
         {{"run_to_crouch", false, 2.0f}, {"crouch_to_stand", false, 10.0f}, {"standing_loop", true, 1.0f}}, 1,
         Sound::Stopped},
        {"RunToCrouch", [](Boy& b, Boy::Action a) { b.RunToCrouch(a); },
         {{"run_to_crouch", false, 2.0f}, {"crouch_idle", true, 1.0f}}, 0, Sound::Stopped},
        {"CrouchToStand", [](Boy& b, Boy::Action a) { b.CrouchToStand(a); },
         {{"crouch_to_stand", false, 10.0f}, {"standing_loop", true, 1.0f}}, 0, Sound::Stopped},
        {"GoBack", [](Boy& b, Boy::Action a) { b.GoBack(a); },
         {{"walk_back", false, 1.0f}, {"standing_loop", true, 1.0f}}, 0, Sound::Unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoyScene scene;
        ASSERT_TRUE(scene.Load());
        // The metro boy does nothing on his own until he is told to run away.
        auto* boy = scene.Named<MetroBoy>("MetroBoy");
        ASSERT_TRUE(boy && boy->skeletonAnimation);
        // A boy already running shows whether a transition stops the sound or leaves it alone;
        // a boy standing shows whether it starts it.
        if (c.sound == Sound::Plays)
            boy->CrouchToStand(nullptr);
        else
            boy->CrouchToRun(nullptr);
        // The preparing move is cut off after one frame by the transition under test. It was given
        // no callback, so the count below belongs to the case alone.
        scene.Frames(1);
        const bool soundBefore = boy->runningSoundPlaying();
        // Checks the starting point: without it a sound that never changes could pass for one that
        // was started or stopped.
        ASSERT_EQ(soundBefore, c.sound != Sound::Plays);

        int calls = 0;
        float calledAt = -1.0f;
        float now = 0.0f;
        // The clock is captured by reference and moves on after the frame has run, so a callback
        // is stamped with the start of the frame it fires in.
        c.run(*boy, [&] {
            ++calls;
            calledAt = now;
        });
        auto& state = boy->skeletonAnimation->state();
        std::vector<Played> seen;
        // Entries are told apart by identity, not by clip name. Holding the last one keeps it
        // alive, so a new entry cannot turn up at the same address and be missed.
        std::shared_ptr<platform::TrackEntry> last;
        float total = 0.0f;
        // Loops have no end and add nothing. The half second on top gives the closing loop time to
        // appear and a second callback time to show itself.
        for (const Played& p : c.clips)
            total += p.loop ? 0.0f : BoyScene::ClipLength(boy, p.clip) / p.timeScale;
        for (; now < total + 0.5f; now += kFrame) {
            // Read before the frame runs, so the first clip is seen before any time has passed.
            auto entry = state.GetCurrent(0);
            if (entry && entry != last)
                seen.push_back({entry->animationName(), entry->loop, entry->timeScale});
            last = entry;
            scene.Frames(1);
        }
        EXPECT_EQ(seen, c.clips);
        // Unchanged expects the value noted before the transition; the other two expect playing or
        // silent outright.
        const bool expectSound = c.sound == Sound::Unchanged ? soundBefore : c.sound == Sound::Plays;
        EXPECT_EQ(boy->runningSoundPlaying(), expectSound);
        if (c.callbackAfter < 0) {
            EXPECT_EQ(calls, 0);
            continue;
        }
        // The callback is due when the clip at callbackAfter ends. For StandToRun that is the
        // length of standing_to_crouch / 10 plus that of crouch_to_run / 5.
        float due = 0.0f;
        for (int i = 0; i <= c.callbackAfter; ++i)
            due += BoyScene::ClipLength(boy, c.clips[i].clip) / c.clips[i].timeScale;
        EXPECT_EQ(calls, 1);
        // Two frames of slack cover the clock's whole-frame steps and a clip that ends between
        // frames.
        EXPECT_NEAR(calledAt, due, 2.0f * kFrame);
    }
}

TEST(BoyTransitions, OneCutShortNeverCallsBack) {
    BoyScene scene;
    ASSERT_TRUE(scene.Load());
    auto* boy = scene.Named<MetroBoy>("MetroBoy");
    ASSERT_TRUE(boy);
    int calls = 0;
    boy->StandToCrouch([&] { ++calls; });
    scene.Seconds(0.5f);
    // Replaces the crouching clip after half a second. The callback belongs to that clip's end,
    // which now never comes, and must not fire for the loop that took its place.
    boy->StartStandingLoop();
    scene.Seconds(3.0f);
    EXPECT_EQ(calls, 0);
}

TEST(BoyInForeground, StandsThreeSecondsThenCrouchesForGood) {
    using S = BoyInForeground::BoyState;
    BoyScene scene;
    ASSERT_TRUE(scene.Load());
    auto* boy = scene.Named<BoyInForeground>("Boy");
    ASSERT_TRUE(boy);
    const Vector3 mark = boy->transform()->position();
    const float down = BoyScene::ClipLength(boy, "standing_to_crouch");
    // Times count from the scene's start. Samples 0.1 s either side of the 3 s mark and of the
    // clip's end pin down both changes, and the one at 20 s shows that the crouch lasts.
    struct At {
        float time;
        S state;
        const char* clip;
    } timeline[] = {{1.0f, S::STANDING, "standing_loop"},
                    {2.9f, S::STANDING, "standing_loop"},
                    {3.1f, S::CHANGING, "standing_to_crouch"},
                    {3.0f + down - 0.1f, S::CHANGING, "standing_to_crouch"},
                    {3.0f + down + 0.1f, S::CROUCH, "crouch_idle"},
                    {20.0f, S::CROUCH, "crouch_idle"}};
    float now = 2.0f * kFrame;  // the scene's start-up frames
    for (const At& at : timeline) {
        // Runs only the difference from the previous sample, so the times in the table stay
        // absolute.
        scene.Seconds(at.time - now);
        now = at.time;
        EXPECT_EQ(boy->currentState(), at.state) << at.time;
        EXPECT_EQ(HazardScene::Clip(boy->skeletonAnimation.get()), at.clip) << at.time;
    }
    // He never moves by himself, so he is pushed a unit aside to show that the reset restores his
    // place.
    boy->transform()->SetPosition(mark + Vector3{1.0f, 0.0f, 0.0f});
    boy->ResetState();
    EXPECT_EQ(boy->currentState(), S::STANDING);
    EXPECT_NEAR(boy->timeLeft(), BoyInForeground::STANDING_TIME, 1e-6f);
    EXPECT_TRUE(hazards_test::Near(boy->transform()->position(), mark, 1e-5f));
    // Well inside the three seconds of standing, so a reset that failed to refill the timer would
    // show here as a crouch.
    scene.Seconds(1.0f);
    EXPECT_EQ(HazardScene::Clip(boy->skeletonAnimation.get()), "standing_loop");
}

TEST(RunningBoyInForeground, CrouchesThenSprintsOffOnceTheGolferPassesHisMarkAndStopsPastTheLast) {
    using S = RunningBoyInForeground::BoyState;
    BoyScene scene;
    ASSERT_TRUE(scene.Load());
    auto* boy = scene.Named<RunningBoyInForeground>("RunningBoy");
    ASSERT_TRUE(boy && boy->chnagePositionTranfsorm && boy->finalTranform && boy->followObjectTranform);
    const Vector3 mark = boy->transform()->position();
    const float startX = boy->chnagePositionTranfsorm->position().x;
    const float finalX = boy->finalTranform->position().x;
    // A clip played at a higher scale ends sooner: at a scale of 5, one second of clip takes 0.2
    // s.
    const float setOff = BoyScene::ClipLength(boy, "crouch_to_run") / BoyAnimationController::CROUCH_TO_RUN_SCALE;
    const float stop = BoyScene::ClipLength(boy, "run_to_crouch") / BoyAnimationController::RUN_TO_CROUCH_SCALE;

    // Five seconds short of the mark give him time to go from standing to the crouch in which he
    // waits.
    scene.GolferAt(startX - 1.0f);
    scene.Seconds(5.0f);
    EXPECT_EQ(boy->currentState(), S::CROUCH);
    scene.GolferAt(startX);  // on the mark is not past it
    scene.Seconds(1.0f);
    EXPECT_EQ(boy->currentState(), S::CROUCH);
    EXPECT_FALSE(boy->runningSoundPlaying());

    scene.GolferAt(startX + 0.01f);
    scene.Frames(2);
    EXPECT_EQ(boy->currentState(), S::CHANGING);
    EXPECT_TRUE(boy->runningSoundPlaying());
    // With the two frames already run, this stops about 0.07 s before the start clip ends; the 0.2
    // s further down lands about 0.13 s after it.
    scene.Seconds(setOff - 0.1f);
    EXPECT_EQ(boy->currentState(), S::CHANGING);
    EXPECT_TRUE(hazards_test::Near(boy->transform()->position(), mark, 1e-5f));  // no step before the start
    scene.Seconds(0.2f);
    ASSERT_EQ(boy->currentState(), S::MOVING);
    // Measured from a point in mid-run, so the length of the start clip does not enter into the
    // distance.
    const float x0 = boy->transform()->position().x;
    scene.Seconds(0.5f);
    EXPECT_NEAR(boy->transform()->position().x - x0, 0.5f * boy->speed, 2.0f * kFrame * boy->speed);

    // The cap of 600 frames, ten seconds, keeps a boy who never stops from hanging the test; the
    // assertion after it then fails.
    for (int i = 0; i < 600 && boy->currentState() == S::MOVING; ++i) scene.Frames(1);
    ASSERT_EQ(boy->currentState(), S::CHANGING);
    const float stoppedAt = boy->transform()->position().x;
    EXPECT_GT(stoppedAt, finalX);
    // He checks his mark once a frame, so he ends up beyond it by less than one frame's run.
    EXPECT_LT(stoppedAt, finalX + boy->speed * kFrame + 1e-4f);
    EXPECT_FALSE(boy->runningSoundPlaying());
    scene.Seconds(stop + 0.1f);
    // The stopping clip has to finish before he counts as FINISHED; until then he is CHANGING,
    // though he already stands still and silent.
    EXPECT_EQ(boy->currentState(), S::FINISHED);
    EXPECT_EQ(HazardScene::Clip(boy->skeletonAnimation.get()), "crouch_idle");
    scene.Seconds(2.0f);
    EXPECT_NEAR(boy->transform()->position().x, stoppedAt, 1e-5f);

    boy->ResetState();
    // The reset takes him back to STANDING, not to the crouch he was waiting in when the golfer
    // passed.
    EXPECT_EQ(boy->currentState(), S::STANDING);
    EXPECT_TRUE(hazards_test::Near(boy->transform()->position(), mark, 1e-5f));
}

TEST(MetroBoy, CrouchesWhenToldThenRunsOffOnceHisStartEndsAndIsGonePastHisMark) {
    BoyScene scene;
    ASSERT_TRUE(scene.Load());
    auto* boy = scene.Named<MetroBoy>("MetroBoy");
    ASSERT_TRUE(boy && boy->disapearTransform);
    const Vector3 mark = boy->transform()->position();
    const float exitX = boy->disapearTransform->position().x;
    const float setOff = BoyScene::ClipLength(boy, "crouch_to_run") / BoyAnimationController::CROUCH_TO_RUN_SCALE;
    // Left alone he keeps standing: unlike the boy in the foreground, he has no timer of his own.
    scene.Seconds(3.0f);
    EXPECT_EQ(HazardScene::Clip(boy->skeletonAnimation.get()), "standing_loop");

    int ready = 0;
    // The callback reports that he is down and ready. RunAway starts from that crouch, so it is
    // called after this.
    boy->GetReadyToRun([&] { ++ready; });
    scene.Seconds(BoyScene::ClipLength(boy, "standing_to_crouch") + 0.1f);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(HazardScene::Clip(boy->skeletonAnimation.get()), "crouch_idle");

    boy->RunAway();
    // The start clip plays on the spot: running() stays false and he keeps his place until it
    // ends, and the 0.2 s below carry him over that end.
    scene.Seconds(setOff - 0.1f);
    EXPECT_FALSE(boy->running());
    EXPECT_TRUE(hazards_test::Near(boy->transform()->position(), mark, 1e-5f));
    scene.Seconds(0.2f);
    ASSERT_TRUE(boy->running());
    const float x0 = boy->transform()->position().x;
    scene.Seconds(0.25f);
    EXPECT_NEAR(boy->transform()->position().x - x0, 0.25f * boy->speed, 2.0f * kFrame * boy->speed);
    // He switches his own object off once past the exit mark, and that ends the loop; the cap only
    // catches a boy who never gets there.
    for (int i = 0; i < 600 && boy->gameObject()->activeSelf(); ++i) scene.Frames(1);
    EXPECT_FALSE(boy->gameObject()->activeSelf());
    EXPECT_GT(boy->transform()->position().x, exitX);

    // Called on an object that is switched off, so the reset must turn it on again as well as end
    // the run and restore his place.
    boy->ResetState();
    EXPECT_TRUE(boy->gameObject()->activeSelf());
    EXPECT_FALSE(boy->running());
    EXPECT_TRUE(hazards_test::Near(boy->transform()->position(), mark, 1e-5f));
    scene.Frames(2);
    EXPECT_EQ(HazardScene::Clip(boy->skeletonAnimation.get()), "standing_loop");
}

TEST(MetroBoy, AResetCancelsARunAwayStillToCome) {
    struct Case {
        const char* name;
        // Sets the run going in one of two ways: as a delayed call that has not fired yet, or as a
        // start clip whose end would set him off.
        std::function<void(MetroBoy&)> schedule;
        float resetAfter;
    } cases[] = {
        // Called by name after a delay, as the metro does, and reset before it is due.
        {"called later by name", [](MetroBoy& b) { b.Invoke(&MetroBoy::RunAway, 2.75f); }, 1.0f},
        // Told to run and reset while the start is still playing: he must not set off afterwards.
        {"reset during the start", [](MetroBoy& b) { b.RunAway(); }, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoyScene scene;
        ASSERT_TRUE(scene.Load());
        auto* boy = scene.Named<MetroBoy>("MetroBoy");
        ASSERT_TRUE(boy);
        const Vector3 mark = boy->transform()->position();
        c.schedule(*boy);
        scene.Seconds(c.resetAfter);
        boy->ResetState();
        // Long enough for either to come due: the delayed call, reset at 1 s, would have fired at
        // 2.75 s, and this waits until 6 s.
        scene.Seconds(5.0f);
        EXPECT_FALSE(boy->running());
        EXPECT_FALSE(boy->runningSoundPlaying());
        EXPECT_TRUE(hazards_test::Near(boy->transform()->position(), mark, 1e-5f));
        EXPECT_EQ(HazardScene::Clip(boy->skeletonAnimation.get()), "standing_loop");
    }
}

TEST(Boys, AResetStopsTheRunningSound) {
    for (const char* name : {"Boy", "RunningBoy", "MetroBoy"}) {
        SCOPED_TRACE(name);
        BoyScene scene;
        ASSERT_TRUE(scene.Load());
        // Looked up by the base type, so one loop covers all three variants.
        auto* boy = scene.Named<BoyAnimationController>(name);
        ASSERT_TRUE(boy);
        // Starts the sound directly instead of waiting for each variant's own reason to run.
        boy->CrouchToRun(nullptr);
        scene.Seconds(1.0f);
        ASSERT_TRUE(boy->runningSoundPlaying());
        boy->ResetState();
        scene.Frames(1);
        EXPECT_FALSE(boy->runningSoundPlaying());
        // A second look catches a sound that a leftover of the run would start again after the
        // reset.
        scene.Seconds(1.0f);
        EXPECT_FALSE(boy->runningSoundPlaying());
    }
}

TEST(MetroBoy, FillsTheHooksOfTheMetroSwitchThatNamesHim) {
    BoyScene scene;
    ASSERT_TRUE(scene.Load());
    auto* boy = scene.Named<MetroBoy>("MetroBoy");
    ASSERT_TRUE(boy);
    // Two switches, of which only this one refers to the boy; the other shows that he leaves
    // strangers' hooks empty.
    auto* mine = platform::GameObject::Create("Metro")->AddComponent<MetroSwitch>();
    mine->boy = platform::Ref<platform::GameObject>(boy->gameObject());
    auto* other = platform::GameObject::Create("OtherMetro")->AddComponent<MetroSwitch>();
    // The switches were created after the scene was loaded, so his Start has to run again to find
    // them.
    boy->Start();  // as at the scene's start, with both switches present
    EXPECT_FALSE(other->boyStandToCrouch || other->boyRunAway);
    ASSERT_TRUE(mine->boyStandToCrouch && mine->boyRunAway);

    int ready = 0;
    // Goes through the hooks alone, as a switch would: the first must pass its callback on to the
    // boy, the second must set him running.
    mine->boyStandToCrouch([&] { ++ready; });
    scene.Seconds(BoyScene::ClipLength(boy, "standing_to_crouch") + 0.1f);
    EXPECT_EQ(ready, 1);
    mine->boyRunAway();
    scene.Seconds(1.0f);
    EXPECT_TRUE(boy->running());
}
