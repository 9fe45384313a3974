// Walks and flights to a target, the decision between them, pending moves.
#include "GolferFixture.h"
#include "flight/AdvanceFlyingGrid.h"
#include "flight/FlyingController.h"

using namespace golfer_test;

namespace {

// One zone over the whole ground from x -30 to 30.
void OneZone(GolferFixture& f) {
    f.Zones({{{0.0f, 1.0f}, {60.0f, 4.0f}}});
}

// Two zones split at x = 2.
void TwoZones(GolferFixture& f) {
    f.Zones({{{-14.0f, 1.0f}, {32.0f, 4.0f}}, {{16.0f, 1.0f}, {28.0f, 4.0f}}});
}

struct Arrival {
    int arrived = 0;
    int touchDowns = 0;
    int arrivedFrame = -1;
    RurevController::Callback reached() {
        return [this] { ++arrived; };
    }
    RurevController::Callback touchDown() {
        return [this] { ++touchDowns; };
    }
};

}  // namespace

TEST(Moves, InsideOneZoneAndCloseHeWalksAtWalkingSpeedAfterTheStartDelay) {
    GolferFixture f(OneZone);
    Arrival a;
    const Vector3 target{2.2f, 0.08f, 0.0f};
    f.golfer->MoveRurevTo(target, a.reached(), a.touchDown(), false);
    EXPECT_EQ(f.golfer->rurevState, States::MOVING);
    EXPECT_EQ(f.Clip(), "idle_to_walk");
    EXPECT_EQ(f.anim->animState, AnimState::WALKING);
    EXPECT_TRUE(f.golfer->facingRight());

    // No step during the start delay.
    f.Seconds(0.25f);
    EXPECT_EQ(f.GolferPosition().x, 0.0f);
    // The walk loop and its sound begin when the start clip ends.
    f.Seconds(0.05f);
    EXPECT_EQ(f.Clip(), "walk");
    ASSERT_TRUE(f.primary()->clip());
    EXPECT_EQ(f.primary()->clip()->name(), "RurevWalkingLoop");
    EXPECT_TRUE(f.primary()->loop());

    // 1.1 units per second from 0.263 s on.
    f.Seconds(1.0f);
    EXPECT_NEAR(f.GolferPosition().x, 1.1f * (1.3f - 0.263f), 0.03f);

    // 2.2 / 1.1 = 2 s of walking: he stands at the target (within one frame's
    // step: the last interpolated place stands), the stop clip plays, the
    // arrival comes after it.
    EXPECT_TRUE(f.RunUntil([&] { return f.Clip() == "walk_to_idle"; }, 120));
    EXPECT_NEAR(f.GolferPosition().x, 2.2f, 1.1f * kFrame + 1e-4f);
    EXPECT_EQ(a.arrived, 0);
    EXPECT_EQ(f.golfer->rurevState, States::MOVING);
    EXPECT_FALSE(f.primary()->isPlaying());
    EXPECT_TRUE(f.RunUntil([&] { return a.arrived == 1; }, 60));
    EXPECT_EQ(f.Clip(), "idle");
    EXPECT_EQ(f.golfer->rurevState, States::IDLE);
    EXPECT_EQ(f.anim->animState, AnimState::IDLE);
    EXPECT_EQ(a.touchDowns, 0);  // a walk never touches down
    f.Seconds(2.0f);
    EXPECT_EQ(a.arrived, 1);
}

TEST(Moves, WalkOrFlyByZoneAndDistance) {
    struct Case {
        const char* what;
        std::function<void(GolferFixture&)> zones;
        float targetX;
        bool onlyWalk;
        bool walks;
    };
    const Case cases[] = {
        {"one zone, closer than FlightDistance", OneZone, 5.9f, false, true},
        {"one zone, at FlightDistance", OneZone, 6.0f, false, false},
        {"one zone, behind him", OneZone, -3.0f, false, true},
        {"across zones, one unit away", TwoZones, 3.0f, false, false},
        {"across zones, walk only", TwoZones, 3.0f, true, true},
        {"no zones at all", {}, 1.0f, false, false},
        {"no zones, walk only", {}, 1.0f, true, true},
        // Overlapping zones: the first listed rectangle holding him decides.
        {"first zone holds him but not the target",
         [](GolferFixture& f) {
             f.Zones({{{0.0f, 1.0f}, {4.0f, 4.0f}}, {{0.0f, 1.0f}, {60.0f, 4.0f}}});
         },
         3.0f, false, false},
        {"standing outside every zone",
         [](GolferFixture& f) {
             f.Zones({{{10.0f, 1.0f}, {4.0f, 4.0f}}});
         },
         1.0f, false, false},
    };
    for (const Case& c : cases) {
        GolferFixture f(c.zones);
        EXPECT_EQ(f.golfer->FlightDistance, 6.0f);
        f.golfer->MoveRurevTo({c.targetX, 0.08f, 0.0f}, nullptr, nullptr, c.onlyWalk);
        EXPECT_EQ(f.Clip(), c.walks ? "idle_to_walk" : "flight_start") << c.what;
        EXPECT_EQ(f.anim->animState, c.walks ? AnimState::WALKING : AnimState::FLIGHT) << c.what;
        EXPECT_EQ(f.shadow->attached(), c.walks) << c.what;
    }
}

TEST(Moves, TheStraightFlightTakesTwoSecondsAndLandsWithATouchDown) {
    GolferFixture f(TwoZones);
    Arrival a;
    const Vector3 target{4.0f, 1.58f, 0.0f};
    f.golfer->MoveRurevTo(target, a.reached(), a.touchDown(), false);
    ASSERT_EQ(f.Clip(), "flight_start");
    ASSERT_TRUE(f.primary()->clip());
    EXPECT_EQ(f.primary()->clip()->name(), "RurevFlightFlyingLoop");
    EXPECT_TRUE(f.primary()->loop());
    EXPECT_FALSE(f.shadow->attached());
    const Vector3 shadowLeft = f.shadow->transform()->position();

    // Half way after one second, in a straight line; the shadow stays on the ground and fades.
    f.Seconds(1.0f);
    EXPECT_NEAR(f.GolferPosition().x, 2.0f, 0.03f);
    EXPECT_NEAR(f.GolferPosition().y, 0.08f + 0.75f, 0.03f);
    EXPECT_EQ(f.Clip(), "flight");
    EXPECT_EQ(f.shadow->transform()->position(), shadowLeft);
    EXPECT_EQ(f.shadow->opacity(), 0.0f);

    EXPECT_TRUE(f.RunUntil([&] { return f.Clip() == "flight_land"; }, 90));
    EXPECT_NEAR(f.GolferPosition().x, 4.0f, 2.0f * kFrame + 1e-4f);
    EXPECT_TRUE(f.shadow->attached());
    EXPECT_EQ(a.touchDowns, 0);
    // "BOOM" at 0.45 s of the landing: the touch-down; the arrival at its end (1.1 s).
    f.Seconds(0.4f);
    EXPECT_EQ(a.touchDowns, 0);
    f.Seconds(0.1f);
    EXPECT_EQ(a.touchDowns, 1);
    EXPECT_EQ(a.arrived, 0);
    EXPECT_EQ(f.golfer->rurevState, States::MOVING);
    ASSERT_TRUE(f.primary()->clip());
    EXPECT_EQ(f.primary()->clip()->name(), "RurevFlightLanding");
    f.Seconds(0.65f);
    EXPECT_EQ(a.arrived, 1);
    EXPECT_EQ(f.golfer->rurevState, States::IDLE);
    EXPECT_EQ(f.Clip(), "idle");
    EXPECT_FLOAT_EQ(f.shadow->opacity(), 1.0f);
    EXPECT_EQ(a.touchDowns, 1);
}

TEST(Moves, WithAFlyingGridHeFliesItsPath) {
    GolferFixture f([](GolferFixture& g) {
        TwoZones(g);
        platform::GameObject* go = platform::GameObject::Create("FlyingGrid");
        go->SetActive(false);
        auto* grid = go->AddComponent<AdvanceFlyingGrid>();
        AdvanceNode a(0, {0.0f, 1.0f});
        a.neighbours = {1};
        AdvanceNode b(1, {2.0f, 2.5f});
        b.neighbours = {0, 2};
        AdvanceNode c(2, {4.0f, 1.0f});
        c.neighbours = {1};
        grid->nodes = {a, b, c};
        go->SetActive(true);
        // The flight controller found its grid when it awoke: point it at this one.
        g.golferObject->GetComponent<FlyingController>()->flyingGrid = grid;
    });
    ASSERT_TRUE(f.golfer->flyingController);
    ASSERT_TRUE(f.golfer->flyingController->HavePath());
    Arrival a;
    f.golfer->MoveRurevTo({4.0f, 0.08f, 0.0f}, a.reached(), a.touchDown(), false);
    // The take-off waits for the route.
    EXPECT_TRUE(f.RunUntil([&] { return f.Clip() == "flight_start"; }, 60));
    EXPECT_FALSE(f.shadow->attached());
    float highest = 0.0f;
    EXPECT_TRUE(f.RunUntil(
        [&] {
            highest = std::max(highest, f.GolferPosition().y);
            return f.Clip() == "flight_land";
        },
        600));
    EXPECT_GT(highest, 1.0f);  // bent up towards the middle node, not a straight line
    EXPECT_NEAR(f.GolferPosition().x, 4.0f, 1e-4f);
    EXPECT_TRUE(f.shadow->attached());
    EXPECT_TRUE(f.RunUntil([&] { return a.arrived == 1; }, 90));
    EXPECT_EQ(a.touchDowns, 1);
    EXPECT_EQ(f.golfer->rurevState, States::IDLE);
}

TEST(Moves, AMoveAskedDuringTheSwingStartsAfterTheTurnBack) {
    GolferFixture f(OneZone);
    Arrival a;
    f.Shoot(Pull(0.4f, 45.0f));
    f.Seconds(0.2f);
    f.golfer->MoveRurevTo({1.5f, 0.08f, 0.0f}, a.reached(), nullptr, false);
    EXPECT_TRUE(f.golfer->targetSet);
    EXPECT_EQ(f.golfer->rurevState, States::SHOT_IN_PROGRESS);
    // The swing, then the turn back: no step before it has ended.
    EXPECT_TRUE(f.RunUntil([&] { return f.Clip() == "turn_back"; }, 200));
    EXPECT_EQ(f.GolferPosition().x, 0.0f);
    EXPECT_TRUE(f.RunUntil([&] { return f.Clip() == "idle_to_walk"; }, 60));
    EXPECT_FALSE(f.golfer->targetSet);
    EXPECT_EQ(f.golfer->rurevState, States::MOVING);
    EXPECT_TRUE(f.RunUntil([&] { return a.arrived == 1; }, 300));
    EXPECT_NEAR(f.GolferPosition().x, 1.5f, 0.02f);
}

TEST(Moves, AMoveAskedWhileMovingWaitsAndKeepsTheRunningMovesCallback) {
    GolferFixture f(OneZone);
    Arrival first, second;
    f.golfer->MoveRurevTo({1.0f, 0.08f, 0.0f}, first.reached(), nullptr, false);
    f.Seconds(0.5f);
    f.golfer->MoveRurevTo({-1.0f, 0.08f, 0.0f}, second.reached(), nullptr, false);
    EXPECT_TRUE(f.golfer->targetSet);
    EXPECT_TRUE(f.RunUntil([&] { return first.arrived == 1; }, 200));
    EXPECT_EQ(second.arrived, 0);
    EXPECT_NEAR(f.GolferPosition().x, 1.0f, 0.02f);
    // It waits for the next return from a swing.
    f.Seconds(1.0f);
    EXPECT_NEAR(f.GolferPosition().x, 1.0f, 0.02f);
}

TEST(Moves, AnAngryGolferStampsFirstThenGoes) {
    GolferFixture f(OneZone);
    Arrival a;
    f.golfer->MoveToBall({1.0f, 0.08f, 0.0f}, a.reached(), nullptr, true);
    EXPECT_EQ(f.Clip(), "angry");
    EXPECT_EQ(f.anim->animState, AnimState::EXTRAIDLE);
    ASSERT_TRUE(f.primary()->clip());
    const std::string grunt = f.primary()->clip()->name();
    EXPECT_TRUE(grunt == "AngryAnimation" || grunt == "AngryAnimation1" || grunt == "AngryAnimation2" ||
                grunt == "AngryAnimation3")
        << grunt;
    f.Seconds(1.5f);  // angry lasts 1.6 s
    EXPECT_EQ(f.golfer->rurevState, States::IDLE);
    EXPECT_EQ(f.GolferPosition().x, 0.0f);
    f.Seconds(0.2f);
    EXPECT_EQ(f.golfer->rurevState, States::MOVING);
    EXPECT_EQ(f.Clip(), "idle_to_walk");
    EXPECT_TRUE(f.RunUntil([&] { return a.arrived == 1; }, 300));

    // Hovering, anger is skipped.
    f.golfer->StopInFlihgt();
    f.golfer->MoveToBall({0.0f, 0.08f, 0.0f}, nullptr, nullptr, true);
    EXPECT_NE(f.Clip(), "angry");
    EXPECT_EQ(f.golfer->rurevState, States::MOVING);
}

TEST(Moves, AfterAMoveHeFacesLeftOnlyInsideATurnLeftArea) {
    GolferFixture f([](GolferFixture& g) {
        OneZone(g);
        g.TurnLeft({{{3.0f, 1.0f}, {1.0f, 4.0f}}});
    });
    EXPECT_TRUE(f.golfer->facingRight());
    Arrival a;
    f.golfer->MoveRurevTo({3.0f, 0.08f, 0.0f}, a.reached(), nullptr, false);
    EXPECT_TRUE(f.golfer->facingRight());  // walking right
    EXPECT_TRUE(f.RunUntil([&] { return a.arrived == 1; }, 400));
    EXPECT_FALSE(f.golfer->facingRight());
    f.golfer->MoveRurevTo({1.0f, 0.08f, 0.0f}, a.reached(), nullptr, false);
    EXPECT_FALSE(f.golfer->facingRight());  // walking left
    EXPECT_TRUE(f.RunUntil([&] { return a.arrived == 2; }, 400));
    EXPECT_TRUE(f.golfer->facingRight());
}

// The same after a flight: he lands facing left inside a turn-left area,
// facing right again after flying out of it, whichever way he flew.
TEST(Moves, AfterALandingHeFacesLeftOnlyInsideATurnLeftArea) {
    GolferFixture f([](GolferFixture& g) {
        TwoZones(g);
        g.TurnLeft({{{6.0f, 1.0f}, {2.0f, 4.0f}}});
    });
    struct Leg {
        Vector3 to;
        bool facesRightAfter;
    };
    const Leg legs[] = {{{6.0f, 0.08f, 0.0f}, false}, {{-3.0f, 0.08f, 0.0f}, true}};
    Arrival a;
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.to.x);
        const int before = a.arrived;
        f.golfer->MoveRurevTo(leg.to, a.reached(), a.touchDown(), false);
        ASSERT_EQ(f.Clip(), "flight_start");  // another zone: he flies
        EXPECT_TRUE(f.RunUntil([&] { return a.arrived == before + 1; }, 400));
        EXPECT_EQ(f.golfer->facingRight(), leg.facesRightAfter);
    }
    EXPECT_EQ(a.touchDowns, 2);
}

TEST(Moves, AMissingArrivalCallbackOnlyLogs) {
    GolferFixture f(OneZone);
    LogLines debug(QuillonStudio::Debug::LogLevel::Debug);
    int extra = 0;
    f.golfer->finishedMovingExtra = [&] { ++extra; };
    f.golfer->MoveRurevTo({0.5f, 0.08f, 0.0f}, nullptr, nullptr, false);
    EXPECT_TRUE(f.RunUntil([&] { return f.golfer->rurevState == States::IDLE; }, 200));
    EXPECT_TRUE(debug.Contains("finishedMoving null"));
    EXPECT_EQ(extra, 1);
}
