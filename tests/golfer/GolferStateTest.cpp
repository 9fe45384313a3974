// Resets, hovering, transport, the cheering, and what he tells the run report.
#include "GolferFixture.h"
#include "flight/FlyingController.h"

using namespace golfer_test;

TEST(GolferState, TheJetPackDropFallsThenRisesIntoAHover) {
    GolferFixture f;
    f.golferObject->transform()->SetPosition({1.0f, 2.0f, 0.0f});
    // The hover state, the flight idle and the detached shadow are checked before any frame runs,
    // so the call itself must set them.
    f.golfer->StartJetPackWithDrop();
    EXPECT_EQ(f.golfer->rurevState, States::IDLE_IN_FLIGTH);
    EXPECT_EQ(f.anim->animState, AnimState::FLIGHT_IDLE);
    EXPECT_FALSE(f.shadow->attached());
    f.Seconds(0.25f);
    // The fall covers 0.5 units in 0.25 s, which is 15 frames: from y 2.0 down to 1.5.
    EXPECT_NEAR(f.GolferPosition().y, 1.5f, 0.04f);
    // The rise is checked one frame after the fall, when the take-off clip and its loop sound must
    // have begun.
    f.Frames(1);
    EXPECT_EQ(f.Clip(), "flight_start");
    ASSERT_TRUE(f.primary()->clip());
    EXPECT_EQ(f.primary()->clip()->name(), "RurevFlightFlyingLoop");
    f.Seconds(0.6f);
    EXPECT_NEAR(f.GolferPosition().y, 1.5f + 0.7f, 0.05f);
    EXPECT_EQ(f.golfer->rurevState, States::IDLE_IN_FLIGTH);
    const float hover = f.GolferPosition().y;
    // An exact comparison, so even a slight drift or bob of his position during the hover fails
    // here.
    f.Seconds(1.0f);
    EXPECT_EQ(f.GolferPosition().y, hover);
}

TEST(GolferState, ADropInterruptedBeforeItsEndDoesNotRise) {
    GolferFixture f;
    f.golferObject->transform()->SetPosition({1.0f, 2.0f, 0.0f});
    f.golfer->StartJetPackWithDrop();
    f.Seconds(0.1f);
    f.golfer->SetStartTransportation();
    // A full second outlasts what is left of the fall (0.15 s) and the 0.6 s rise, so a rise still
    // pending would lift him to about 2.2, well over the 1.55 limit below.
    f.Seconds(1.0f);
    EXPECT_NE(f.Clip(), "flight_start");
    EXPECT_LT(f.GolferPosition().y, 1.55f);
    EXPECT_EQ(f.golfer->rurevState, States::IN_TRANSPORT);
    f.golfer->SeFinishTransportation();
    EXPECT_EQ(f.golfer->rurevState, States::IDLE);
}

TEST(GolferState, StopInFlightHangsHimWhereHeIs) {
    GolferFixture f;
    int arrived = 0;
    // The fixture has no walking zones here, so without the walk-only flag he flies. The straight
    // flight takes 2 s, and the stop after 1 s catches him about half way.
    f.golfer->MoveRurevTo(
        {4.0f, 2.08f, 0.0f}, [&] { ++arrived; }, nullptr, false);
    f.Seconds(1.0f);
    f.golfer->StopInFlihgt();
    EXPECT_EQ(f.golfer->rurevState, States::IDLE_IN_FLIGTH);
    EXPECT_EQ(f.anim->animState, AnimState::FLIGHT_IDLE);
    const Vector3 there = f.GolferPosition();
    // Longer than the second of flight that was left, so a move still running would shift him or
    // call the arrival.
    f.Seconds(2.0f);
    EXPECT_EQ(f.GolferPosition(), there);
    EXPECT_EQ(arrived, 0);
    // From the hover he goes on without a second take-off.
    f.golfer->MoveRurevTo(
        {4.0f, 2.08f, 0.0f}, [&] { ++arrived; }, nullptr, false);
    EXPECT_TRUE(f.RunUntil([&] { return arrived == 1; }, 300));
}

TEST(GolferState, ResetStopsEverythingAndPutsHimBackToIdle) {
    GolferFixture f;
    int arrived = 0;
    f.golfer->MoveRurevTo(
        {4.0f, 0.08f, 0.0f}, [&] { ++arrived; }, nullptr, false);
    f.Seconds(0.5f);
    EXPECT_FALSE(f.shadow->attached());
    f.golfer->targetSet = true;  // a move left waiting from before the reset
    f.golfer->ResetState();
    EXPECT_EQ(f.golfer->rurevState, States::IDLE);
    EXPECT_FALSE(f.golfer->targetSet);
    EXPECT_EQ(f.Clip(), "idle");
    EXPECT_TRUE(f.shadow->attached());
    ASSERT_TRUE(f.primary()->clip());
    EXPECT_EQ(f.primary()->clip()->name(), "RurevBreathe");
    EXPECT_TRUE(f.primary()->loop());
    const Vector3 there = f.GolferPosition();
    // The 2 s flight was cut at 0.5 s; three more seconds show that neither it nor the waiting
    // target comes back to life.
    f.Seconds(3.0f);
    EXPECT_EQ(f.GolferPosition(), there);
    EXPECT_EQ(arrived, 0);
    EXPECT_FLOAT_EQ(f.shadow->opacity(), 1.0f);
}

TEST(GolferState, TheLuckyShotCheersThenCallsBack) {
    GolferFixture f;
    int done = 0;
    f.golfer->ExecuteLuckyShotAnimation([&] { ++done; });
    EXPECT_EQ(f.golfer->rurevState, States::IN_EXTRAANIMATION);
    EXPECT_EQ(f.Clip(), "victory");
    EXPECT_EQ(f.primary()->clip()->name(), "CheerAnimation");
    f.Seconds(1.8f);
    EXPECT_EQ(done, 1);
    // From the cheer he may be sent on.
    int arrived = 0;
    // Walk-only is needed, since without zones he would fly.
    f.golfer->MoveRurevTo(
        {-1.0f, 0.08f, 0.0f}, [&] { ++arrived; }, nullptr, true);
    EXPECT_EQ(f.golfer->rurevState, States::MOVING);
    // The move ends within the call: no frame runs before the state is checked.
    f.golfer->HazardOccured();
    EXPECT_EQ(f.golfer->rurevState, States::IDLE);
}

TEST(GolferState, HeTellsTheRunReportHisStateAndPlace) {
    GolferFixture f;
    f.golferObject->transform()->SetPosition({2.5f, 1.0f, 0.0f});
    // The target lies left of x 2.5, so he turns left. No frame follows, so the report still gives
    // the starting place.
    f.golfer->MoveRurevTo({-3.0f, 1.0f, 0.0f}, nullptr, nullptr, true);
    nlohmann::json state;
    f.golfer->Report(state);
    ASSERT_TRUE(state.contains("golfer"));
    const nlohmann::json& g = state["golfer"];
    EXPECT_EQ(g["rurevState"], "MOVING");
    EXPECT_EQ(g["animState"], "WALKING");
    EXPECT_EQ(g["facing"], "left");
    EXPECT_FLOAT_EQ(g["position"][0].get<float>(), 2.5f);
    EXPECT_FLOAT_EQ(g["position"][1].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(f.golfer->getHeadPosition().y, 1.0f + 0.85f);
    EXPECT_EQ(f.golfer->getPosition(), (Vector3{2.5f, 1.0f, 0.0f}));
}
