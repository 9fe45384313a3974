// The golfer's clips, fidgets and callbacks on the real animation runtime.
#include "GolferFixture.h"

using namespace golfer_test;
using Fidget = RurevAnimationController::Fidget;

TEST(GolferAnimation, FidgetDrawsFollowTheChances) {
    struct Case {
        float r;
        Fidget fidget;
    };
    const Case idle[] = {{0.0f, Fidget::Scratching},   {0.049f, Fidget::Scratching}, {0.05f, Fidget::None},
                         {0.051f, Fidget::LookAround}, {0.199f, Fidget::LookAround}, {0.2f, Fidget::None},
                         {0.7f, Fidget::None},         {1.0f, Fidget::None}};
    for (const Case& c : idle) EXPECT_EQ(RurevAnimationController::ChooseIdleFidget(c.r), c.fidget) << c.r;

    GolferFixture f;
    f.anim->chanceForDancing = 0.25f;
    f.anim->chanceForStepping = 0.25f;
    const Case stance[] = {{0.1f, Fidget::HappyShot}, {0.25f, Fidget::None}, {0.3f, Fidget::StepShot},
                           {0.49f, Fidget::StepShot}, {0.5f, Fidget::None},  {0.9f, Fidget::None}};
    for (const Case& c : stance) EXPECT_EQ(f.anim->ChooseStanceFidget(c.r), c.fidget) << c.r;
}

TEST(GolferAnimation, IdleFidgetsComeWhenTheTimerRunsOutAndReturnToIdle) {
    GolferFixture f;
    f.anim->minTimeForIdleSwitch = 0.5f;
    f.anim->maxTimeForIdleSwitch = 0.5f;
    f.anim->StartIdle();
    EXPECT_FLOAT_EQ(f.anim->timeIdle, 0.5f);
    // Draws until a fidget comes (seeded); each empty draw restarts the timer.
    std::string fidget;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            fidget = f.Clip();
            return fidget != "idle";
        },
        60 * 60));
    EXPECT_TRUE(fidget == "idle_scratch" || fidget == "idle_look_around") << fidget;
    EXPECT_EQ(f.anim->animState, AnimState::EXTRAIDLE);
    const float frozen = f.anim->timeIdle;
    f.Seconds(1.0f);
    EXPECT_EQ(f.anim->timeIdle, frozen);  // the timers stand still outside IDLE
    EXPECT_TRUE(f.RunUntil([&] { return f.Clip() == "idle"; }, 200));
    EXPECT_EQ(f.anim->animState, AnimState::IDLE);
    EXPECT_TRUE(f.state().GetCurrent(0)->loop);
}

TEST(GolferAnimation, AStanceFidgetHoldsItsLastPoseAndReturnsToTheStance) {
    GolferFixture f;
    f.anim->chanceForDancing = 1.0f;  // every draw below 1 dances
    f.anim->minTimeForPrepareSwitch = 0.6f;
    f.anim->maxTimeForPrepareSwitch = 0.6f;
    f.TakeStance();
    f.Seconds(0.5f);
    EXPECT_EQ(f.Clip(), "turn");
    EXPECT_TRUE(f.RunUntil([&] { return f.Clip() == "stance_dance"; }, 30));
    EXPECT_EQ(f.anim->animState, AnimState::EXTRAPERPARE);
    // Nothing queued: after its 1.4 s it stays current, in the stance again.
    f.Seconds(1.5f);
    EXPECT_EQ(f.Clip(), "stance_dance");
    EXPECT_TRUE(f.state().GetCurrent(0)->isComplete());
    EXPECT_EQ(f.anim->animState, AnimState::PREPARE);
    EXPECT_NEAR(f.anim->timePrepare, 0.6f - (1.5f - 1.4f), 0.05f);  // a new stance timer runs
    // The swing replaces it.
    ASSERT_TRUE(f.golfer->OnTouchUp(Pull(1.0f, 60.0f)));
    EXPECT_EQ(f.Clip(), "swing_medium");
}

TEST(GolferAnimation, WalkingStartsFasterAndTakeOffIsNotRestarted) {
    GolferFixture f;
    int loopStarts = 0;
    f.anim->StartWalking([&] { ++loopStarts; });
    EXPECT_FLOAT_EQ(f.state().timeScale, 1.3f);
    f.Seconds(0.2f);
    EXPECT_EQ(f.Clip(), "idle_to_walk");
    // 0.342 s of clip at 1.3: over after 0.263 s, then the loop at normal speed.
    f.Seconds(0.1f);
    EXPECT_EQ(f.Clip(), "walk");
    EXPECT_FLOAT_EQ(f.state().timeScale, 1.0f);
    EXPECT_EQ(loopStarts, 1);

    // Stopped before the start clip ended: the faster pace ends with it.
    f.anim->StartWalking([&] { ++loopStarts; });
    f.Frames(3);
    int stopped = 0;
    f.anim->StopWalking([&] { ++stopped; });
    EXPECT_FLOAT_EQ(f.state().timeScale, 1.0f);
    f.Seconds(0.5f);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(loopStarts, 1);
    EXPECT_EQ(f.Clip(), "idle");
    EXPECT_EQ(f.anim->animState, AnimState::IDLE);

    f.anim->StartFlight();
    EXPECT_EQ(f.Clip(), "flight_start");
    f.Seconds(0.3f);
    auto entry = f.state().GetCurrent(0);
    f.anim->StartFlight();
    EXPECT_EQ(f.state().GetCurrent(0), entry);  // the second call changes nothing
    f.Seconds(0.3f);
    EXPECT_EQ(f.Clip(), "flight");
    EXPECT_TRUE(f.state().GetCurrent(0)->loop);
}

TEST(GolferAnimation, SwingCallbacksComeInOrderAndAReplacedClipDropsThem) {
    GolferFixture f;
    std::vector<std::string> calls;
    f.anim->backToIdleFromShot.Add([&] { calls.push_back("backToIdle"); });
    f.anim->ShotFinished([&] { calls.push_back("shotFinished"); });
    EXPECT_EQ(f.Clip(), "turn_back");
    f.Seconds(0.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"backToIdle", "shotFinished"}));
    EXPECT_EQ(f.Clip(), "idle");

    // A swing whose clip carries another text never strikes.
    calls.clear();
    int hits = 0;
    f.anim->ExecuteStrongShot([&] { ++hits; });
    f.Seconds(0.4f);
    f.anim->StartIdle();  // replaced before its hit (0.68 s) and its end
    f.Seconds(3.0f);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(calls.empty());

    // A landing replaced before "BOOM" never touches down; one left alone does, once.
    int touchDowns = 0, ends = 0;
    f.anim->StopFlight([&] { ++ends; }, [&] { ++touchDowns; });
    f.Seconds(0.3f);
    f.anim->StopFlight([&] { ++ends; }, [&] { ++touchDowns; });
    f.Seconds(1.3f);
    EXPECT_EQ(touchDowns, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(f.anim->animState, AnimState::IDLE);
}

TEST(GolferAnimation, AngerAndCheeringHoldTheirLastPose) {
    GolferFixture f;
    int angry = 0, happy = 0;
    f.anim->SetAngryAnim([&] { ++angry; });
    EXPECT_EQ(f.anim->animState, AnimState::EXTRAIDLE);
    f.Seconds(2.0f);
    EXPECT_EQ(angry, 1);
    EXPECT_EQ(f.Clip(), "angry");
    f.anim->SetHappyAnim([&] { ++happy; });
    f.Seconds(2.0f);
    EXPECT_EQ(happy, 1);
    EXPECT_EQ(f.Clip(), "victory");
    EXPECT_EQ(f.anim->animState, AnimState::EXTRAIDLE);
}

TEST(GolferAnimation, AClipThatCannotPlayCountsAsPlayedAtOnce) {
    GolferFixture f;
    LogLines errors(QuillonStudio::Debug::LogLevel::Error);
    f.anim->strongSwingAnimationName = "no_such_clip";
    int hits = 0, back = 0;
    f.anim->backToIdleFromShot.Add([&] { ++back; });
    f.anim->ExecuteStrongShot([&] { ++hits; });
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(errors.Contains("no_such_clip"));
    f.Seconds(0.6f);
    EXPECT_EQ(back, 1);
}
