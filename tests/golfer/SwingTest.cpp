// The swing strikes the ball at its hit event, and only then.
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "GolferFixture.h"
#include "platform/anim/RigLibrary.h"

using namespace golfer_test;

namespace {

// Frames until the ball moves; records the frame of the swing's hit event.
struct HitWatch {
    // A member rather than a loop variable, because the event handler reads it while Run is
    // counting.
    int frame = 0;
    // -1 stands for "not seen yet", here and in ballMovedFrame, whose sign also keeps the loop in
    // Run going.
    int hitFrame = -1;
    int ballMovedFrame = -1;
    float hitClipTime = -1.0f;

    // Call this after the swing has started: it listens on whatever entry is current on track 0 at
    // that moment, not on clips that follow.
    void Run(GolferFixture& f, int maxFrames) {
        auto entry = f.state().GetCurrent(0);
        // The handler keeps a pointer to this watch, so the watch must stay alive while frames
        // still run. It does not look at the event's text; if several events fire, the last one is
        // recorded.
        entry->Event.Add([this](platform::TrackEntry& e, const platform::AnimationEvent&) {
            hitFrame = frame;
            hitClipTime = e.animationTime();
        });
        // The number is set before the frame runs, so an event fired inside that frame and the
        // ball check after it share the same number.
        for (frame = 1; frame <= maxFrames && ballMovedFrame < 0; ++frame) {
            f.Frames(1);
            if (f.ball->isMoving())
                ballMovedFrame = frame;
        }
    }
};

}  // namespace

TEST(Swing, TheBallLeavesAtTheHitEventNotAtTheRelease) {
    struct Case {
        Vector2 pull;
        const char* clip;
        float hitTime;  // of the clip's hit event (assets/rigs/golfer.json)
    };
    const Case cases[] = {
        {Pull(1.7f, 45.0f), "swing_strong", 0.68f}, {Pull(1.2f, 45.0f), "swing_medium", 0.94f},
        {Pull(1.2f, 15.0f), "swing_low", 1.34f},    {Pull(0.7f, 45.0f), "swing_chip", 0.8f},
        {Pull(0.4f, 45.0f), "swing_put", 0.7f},
    };
    for (const Case& c : cases) {
        GolferFixture f;
        f.Shoot(c.pull);
        ASSERT_EQ(f.Clip(), c.clip);
        EXPECT_TRUE(f.ball->isStationary()) << "the release alone never strikes";
        HitWatch w;
        // 200 frames are about 3.3 s, well past the latest hit in the table at 1.34 s.
        w.Run(f, 200);
        ASSERT_GT(w.hitFrame, 0) << c.clip;
        EXPECT_EQ(w.ballMovedFrame, w.hitFrame) << c.clip;
        EXPECT_NEAR(w.hitClipTime, c.hitTime, kFrame) << c.clip;
        // Events fire on whole frames, so the count may be off by a fraction: 0.68 s is 40.8
        // frames and is first reached in frame 41.
        EXPECT_NEAR(static_cast<float>(w.hitFrame) * kFrame, c.hitTime, 1.5f * kFrame) << c.clip;
        // The push is the vector computed at the release.
        f.Frames(2);
        // The pulls in the table all point up and to the right, between 15° and 45°, so both
        // components must be positive.
        platform::Vector2 vel = f.body->velocity();
        EXPECT_GT(vel.x, 0.0f);
        EXPECT_GT(vel.y, 0.0f);
    }
}

TEST(Swing, AfterTheTurnBackTheGolferIsIdleAgain) {
    GolferFixture f;
    int backToIdle = 0;
    f.anim->backToIdleFromShot.Add([&] { ++backToIdle; });
    f.Shoot(Pull(0.4f, 45.0f));
    // swing_put (1.64 s), then turn_back (0.5 s), then the idle loop.
    EXPECT_TRUE(f.RunUntil([&] { return f.Clip() == "turn_back"; }));
    // The shot is not over when the swing clip ends: the state stays in progress through the turn
    // back and is released when idle begins.
    EXPECT_EQ(f.golfer->rurevState, States::SHOT_IN_PROGRESS);
    EXPECT_EQ(backToIdle, 0);
    EXPECT_TRUE(f.RunUntil([&] { return f.Clip() == "idle"; }, 60));
    EXPECT_EQ(backToIdle, 1);
    EXPECT_EQ(f.golfer->rurevState, States::IDLE);
    EXPECT_EQ(f.anim->animState, AnimState::IDLE);
}

TEST(Swing, ASwingReplacedBeforeItsHitNeverStrikes) {
    GolferFixture f;
    int backToIdle = 0, shots = 0;
    f.anim->backToIdleFromShot.Add([&] { ++backToIdle; });
    f.ball->onShotCallback.Add([&] { ++shots; });
    f.Shoot(Pull(1.7f, 45.0f));
    f.Seconds(0.5f);  // the strong swing's hit comes at 0.68 s
    // Replaces the swing 0.18 s before its hit event. The 4 s that follow would expose a strike
    // that was still scheduled.
    f.golfer->ResetState();
    EXPECT_EQ(f.Clip(), "idle");
    f.Seconds(4.0f);
    EXPECT_TRUE(f.ball->isStationary());
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(f.BallPosition().x, 0.0f);
    // A reset goes straight to idle without announcing a return from a shot.
    EXPECT_EQ(backToIdle, 0);
    EXPECT_EQ(f.golfer->rurevState, States::IDLE);
}

TEST(Swing, TheStanceComesOnlyAfterTheCameraAndAReleaseBeforeItStrikesNothing) {
    GolferFixture f;
    // Not armed: the stance is refused.
    f.golfer->StartShotProcessInput();
    EXPECT_EQ(f.golfer->rurevState, States::IDLE);
    EXPECT_EQ(f.Clip(), "idle");

    // Armed but released before the camera showed the ball.
    f.golfer->OnTouchDown();
    EXPECT_EQ(f.golfer->rurevState, States::SHOT_WAITING_CAMERA);
    EXPECT_FALSE(f.golfer->OnTouchUp(Pull(1.0f, 45.0f)));
    EXPECT_EQ(f.golfer->rurevState, States::IDLE);
    // Longer than the wait for any hit event in the swing table, so a swing started by this
    // release would have struck by now.
    f.Seconds(2.0f);
    EXPECT_TRUE(f.ball->isStationary());

    // The stance: the turn clip at 1.5 times its speed, holding its last pose.
    f.TakeStance();
    EXPECT_EQ(f.golfer->rurevState, States::SHOT_IN_PROGRESS);
    EXPECT_EQ(f.anim->animState, AnimState::PREPARE);
    ASSERT_EQ(f.Clip(), "turn");
    EXPECT_FLOAT_EQ(f.state().GetCurrent(0)->timeScale, 1.5f);
    ASSERT_TRUE(f.secondary()->clip());
    EXPECT_EQ(f.secondary()->clip()->name(), "RurevBallPrepareToHit");
    EXPECT_TRUE(f.secondary()->isPlaying());
    // Long enough for the turn clip to finish. It must stay current although complete, since
    // nothing else is queued until the release or a cancel.
    f.Seconds(1.0f);
    EXPECT_EQ(f.Clip(), "turn");
    EXPECT_TRUE(f.state().GetCurrent(0)->isComplete());
}

TEST(Swing, ACancelTurnsBackAndThenReportsOnce) {
    GolferFixture f;
    f.TakeStance();
    // Moving the pull starts the power tone, which the cancel below has to silence.
    f.golfer->OnTouchMoved(Pull(1.0f, 60.0f));
    f.Frames(1);
    EXPECT_TRUE(f.lowPriority()->isPlaying());
    int finished = 0;
    f.golfer->OnTouchCancel([&] { ++finished; });
    // The golfer's own state is idle at once, while the animation state stays in transition until
    // the turn-back clip has ended.
    EXPECT_EQ(f.golfer->rurevState, States::IDLE);
    EXPECT_EQ(f.anim->animState, AnimState::TRANSISION);
    EXPECT_EQ(f.Clip(), "turn_back");
    EXPECT_FALSE(f.lowPriority()->isPlaying());
    // turn_back lasts 0.5 s: at 0.4 s the callback must still be waiting, at 0.6 s it must have
    // run.
    f.Seconds(0.4f);
    EXPECT_EQ(finished, 0);
    f.Seconds(0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(f.anim->animState, AnimState::IDLE);
    f.Seconds(3.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(f.ball->isStationary());
}

TEST(Swing, TheReleaseFacesTheShot) {
    GolferFixture f;
    // 135° points up and to the left, so both the facing and the ball's horizontal speed must
    // flip.
    f.Shoot(Pull(0.4f, 135.0f));
    EXPECT_FALSE(f.golfer->facingRight());
    EXPECT_TRUE(f.RunUntil([&] { return f.ball->isMoving(); }, 120));
    f.Frames(2);
    EXPECT_LT(f.body->velocity().x, 0.0f);
}

// The medium and low swings strike at the event text "HIt", spelt as the rig
// spells it: a rig whose event reads "Hit" plays the swing but never strikes.
TEST(Swing, OnlyTheExactEventTextStrikes) {
    namespace fs = std::filesystem;
    struct Case {
        const char* eventText;
        bool strikes;
    };
    const fs::path repoAssets = RepoDir() / "assets";
    // The "HIt" case is the control: it goes through the same copied rig, so a missing strike in
    // the other case comes from the text alone.
    for (const Case& c : {Case{"HIt", true}, Case{"Hit", false}}) {
        SCOPED_TRACE(c.eventText);
        // The process id keeps parallel runs apart, and the event text keeps the two cases apart.
        fs::path dir =
            fs::temp_directory_path() / ("cf-rig-" + std::to_string(::getpid()) + "-" + c.eventText);
        fs::remove_all(dir);
        fs::create_directories(dir / "rigs");
        // Everything except the rigs directory is linked; that one must be real, because one file
        // inside it differs.
        for (const auto& entry : fs::directory_iterator(repoAssets))
            if (entry.path().filename() != "rigs")
                fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(repoAssets / "rigs"))
            if (entry.path().filename() != "golfer.json")
                fs::create_symlink(entry.path(), dir / "rigs" / entry.path().filename());
        std::ifstream in(repoAssets / "rigs" / "golfer.json");
        std::string rig((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string from = "\"string\": \"HIt\"";
        // If the rig were formatted differently, the replacement would silently change nothing.
        ASSERT_NE(rig.find(from), std::string::npos);
        // Searching on from at + 1 matters in the "HIt" case, where the new text equals the old
        // and a search from at would find it forever.
        for (size_t at = rig.find(from); at != std::string::npos; at = rig.find(from, at + 1))
            rig.replace(at, from.size(), std::string("\"string\": \"") + c.eventText + "\"");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the fixture loads it.
        std::ofstream(dir / "rigs" / "golfer.json") << rig;
        AssetsOverride() = dir.string();

        {
            // The inner block ends the fixture before the override is cleared and the directory
            // deleted.
            GolferFixture f;
            int shots = 0;
            f.ball->onShotCallback.Add([&] { ++shots; });
            f.Shoot(Pull(1.2f, 45.0f));
            EXPECT_EQ(f.Clip(), "swing_medium");
            f.Seconds(3.0f);
            EXPECT_EQ(shots, c.strikes ? 1 : 0);
            EXPECT_EQ(f.BallPosition().x != 0.0f, c.strikes);
        }
        AssetsOverride().clear();
        // Drops the rigs read from the temporary directory, so that a later fixture does not get
        // the altered golfer.
        platform::RigLibrary::Clear();
        // Removes the links themselves, not the repository assets they point to.
        fs::remove_all(dir);
    }
}
