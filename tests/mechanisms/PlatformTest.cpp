/*
 * Puts platforms and a holding box under the resting ball of a full hole and checks who takes it,
 * how the ride goes and when the stroke is counted. The usual run builds the mechanism in the
 * HoleFixture callback, lets two frames pass, taps the ball to kRest and runs until it stops; the
 * hole then asks the mechanisms and goes to PAUSEDMOOVING if one accepts. Ending the ride adds the
 * stroke and returns the hole to IDLE. ResetLevel cuts a ride short without a stroke; afterwards
 * SinglePlatform keeps its latch, while ThreePlatforms clears its own and can ride again.
 */
#include <gtest/gtest.h>

#include "MechanismFixture.h"
#include "mechanisms/PlatformKepper.h"
#include "mechanisms/SinglePlatform.h"
#include "mechanisms/ThreePlatforms.h"
#include "support/LogCapture.h"

using mechtest::kRest;
using platform::Vector3;
using States = SceneController::ControllerStates;

namespace {

// The trigger is centred on kRest, so it spans x 11.7 to 12.3 and a ball stopping there lies
// inside it. The target is an object of its own and not a child, so it stays put while the
// platform travels towards it.
SinglePlatform* MakeSingle(const std::string& name, Vector3 target) {
    platform::GameObject* go = platform::GameObject::Create(name);
    go->transform()->SetPosition(kRest);
    auto* p = go->AddComponent<SinglePlatform>();
    p->triggerCollider = mechtest::TriggerBox(go, {0.6f, 0.6f});
    p->secondPlatformPos = mechtest::Point(name + "Target", target);
    return p;
}

// Borrowed pointers to scene objects. They start null because a test declares the struct before
// its fixture and fills it from the setup callback.
struct Three {
    ThreePlatforms* control = nullptr;
    platform::Transform* first = nullptr;
    platform::Transform* second = nullptr;
};

// The control object with the trigger stands at kRest, apart from the two platforms it moves.
// These swap heights: the first goes from y = 0 down to -2 while the second goes from -2 up to 0.
Three MakeThree() {
    Three t;
    platform::GameObject* go = platform::GameObject::Create("Platforms");
    go->transform()->SetPosition(kRest);
    t.control = go->AddComponent<ThreePlatforms>();
    t.control->triggerCollider = mechtest::TriggerBox(go, {0.6f, 0.6f});
    t.first = mechtest::Point("First", {12.0f, 0.0f, 0.0f});
    t.second = mechtest::Point("Second", {15.0f, -2.0f, 0.0f});
    t.control->FirstPlatform = t.first;
    t.control->SecondPlatform = t.second;
    t.control->FirstPlatformBotPos = mechtest::Point("FirstBottom", {12.0f, -2.0f, 0.0f});
    t.control->SecondPlatformTopPos = mechtest::Point("SecondTop", {15.0f, 0.0f, 0.0f});
    return t;
}

// Unlike MakeSingle, this hands over no collider pointer; the trigger and the component simply
// share one object.
PlatformKepper* MakeKepper(const std::string& name) {
    platform::GameObject* go = platform::GameObject::Create(name);
    go->transform()->SetPosition(kRest);
    mechtest::TriggerBox(go, {0.6f, 0.6f});
    return go->AddComponent<PlatformKepper>();
}

}  // namespace

// Several mechanisms hold the same resting ball: who takes it, and whose
// latch the question sets.
TEST(Mechanisms, TheFirstAskedMechanismTakesTheBallAndTheOthersStayUnasked) {
    struct Case {
        const char* what;
        bool kepper;
        bool kepperEnabled;
        int platforms;
        const char* winner;
    };
    // The second row still creates the box and then switches it off, so a disabled mechanism must
    // be passed over rather than block those behind it.
    const Case cases[] = {
        {"a resuming box wins over a finishing platform", true, true, 1, "kepper"},
        {"a disabled box leaves the platform its turn", true, false, 1, "A"},
        {"the earlier of two platforms rides", false, false, 2, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlatformKepper* kepper = nullptr;
        SinglePlatform* a = nullptr;
        SinglePlatform* b = nullptr;
        // Creation order matters: the box, then A, then B, all with the same trigger area on
        // kRest. The third row counts on A being made before B.
        HoleFixture f([&](HoleFixture&) {
            if (c.kepper)
                kepper = MakeKepper("Box");
            a = MakeSingle("A", {12.0f, 2.0f, 0.0f});
            if (c.platforms > 1)
                b = MakeSingle("B", {12.0f, 4.0f, 0.0f});
        });
        if (kepper)
            kepper->SetEnabled(c.kepperEnabled);
        f.Frames(2);
        f.TapAt(kRest);
        ASSERT_TRUE(f.RunUntilStopped());
        // Holds in all three rows: whichever mechanism wins, the hole is paused.
        EXPECT_EQ(f.hole->controlState, States::PAUSEDMOOVING);
        const std::string winner = c.winner;
        if (kepper) {
            EXPECT_EQ(kepper->controlTaken(), winner == "kepper");
        }
        EXPECT_EQ(a->triggered(), winner == "A");
        if (b) {
            // Being asked would set B's latch, so a clear latch shows that the question stopped at
            // A.
            EXPECT_FALSE(b->triggered());
        }
        if (winner == "kepper") {
            EXPECT_EQ(f.ball->currentState, TheBall::State::ACTIVE_WAITING);
        }
    }
}

// Calls ControlFinished by hand while no ride is on. The finish must be refused by the hole's
// state check, with no stroke added.
TEST(Mechanisms, AFinishWhileTheHoleIsNotPausedLogsAndChangesNothing) {
    SinglePlatform* a = nullptr;
    HoleFixture f([&](HoleFixture&) { a = MakeSingle("A", {12.0f, 2.0f, 0.0f}); });
    f.Frames(2);
    testsupport::LogCapture errors;
    a->ControlFinished();
    EXPECT_TRUE(errors.Contains("BallStartMooving STATE WAS NOT PAUSEDMOOVING it was IDLE"));
    EXPECT_EQ(f.hole->numberOfStrikes, 0);
    EXPECT_EQ(f.hole->controlState, States::IDLE);
}

TEST(SinglePlatform, CarriesBallAndGolferOnceAndEndsTheStroke) {
    SinglePlatform* p = nullptr;
    HoleFixture f([&](HoleFixture&) { p = MakeSingle("Lift", {12.0f, 2.0f, 0.0f}); });
    f.Frames(2);
    f.TapAt(kRest);
    ASSERT_TRUE(f.RunUntilStopped());
    EXPECT_TRUE(p->riding());
    // The platform climbs from 0.1 to 2.0, so its midpoint is 1.05, inside the tolerance of 0.1
    // around 1.0.
    f.Frames(60);  // half way
    EXPECT_NEAR(p->transform()->position().y, 1.0f, 0.1f);
    // The ball has already stopped, yet the stroke waits for the end of the ride.
    EXPECT_EQ(f.hole->numberOfStrikes, 0);
    f.Frames(mechtest::FramesFor(1.0f));
    EXPECT_FALSE(p->riding());
    EXPECT_FLOAT_EQ(p->transform()->position().y, 2.0f);               // exactly on the target
    EXPECT_NEAR(f.BallPosition().y - kRest.y, 2.0f - kRest.y, 0.01f);  // carried with it
    EXPECT_EQ(f.ball->transform()->parent(), nullptr);
    EXPECT_EQ(f.golfer->transform()->parent(), nullptr);
    EXPECT_EQ(f.hole->numberOfStrikes, 1);
    EXPECT_EQ(f.hole->controlState, States::IDLE);

    // After a reset it stays up and never rides again in this scene load.
    f.hole->ResetLevel();
    f.Frames(5);
    EXPECT_FLOAT_EQ(p->transform()->position().y, 2.0f);
    // Put back by hand, so that the next ball does stop inside the trigger. If no ride follows,
    // the latch is the reason and not the distance.
    p->transform()->SetPosition(kRest);
    f.Frames(2);
    f.TapAt(kRest);
    ASSERT_TRUE(f.RunUntilStopped());
    EXPECT_TRUE(p->triggered());
    EXPECT_FALSE(p->riding());
    // Nobody took the ball, so the hole went on to IDLE without a pause.
    EXPECT_EQ(f.hole->controlState, States::IDLE);
}

TEST(SinglePlatform, AResetDuringTheRideStopsItWithoutAStroke) {
    SinglePlatform* p = nullptr;
    HoleFixture f([&](HoleFixture&) { p = MakeSingle("Lift", {12.0f, 2.0f, 0.0f}); });
    f.Frames(2);
    f.TapAt(kRest);
    ASSERT_TRUE(f.RunUntilStopped());
    f.Frames(30);
    f.hole->ResetLevel();
    // Read straight after the reset and compared again after more than a full ride's time, which
    // would reveal any movement still running.
    const float stoppedAt = p->transform()->position().y;
    EXPECT_FALSE(p->riding());
    EXPECT_EQ(f.ball->transform()->parent(), nullptr);
    EXPECT_EQ(f.golfer->transform()->parent(), nullptr);
    f.Frames(mechtest::FramesFor(2.0f));
    EXPECT_FLOAT_EQ(p->transform()->position().y, stoppedAt);
    EXPECT_EQ(f.hole->numberOfStrikes, 0);
    // The reset stops the ride but leaves the latch set, so this platform is spent.
    EXPECT_TRUE(p->triggered());
}

TEST(ThreePlatforms, RideEndsTheStrokeAndAResetRearmsThem) {
    Three t;
    HoleFixture f([&](HoleFixture&) { t = MakeThree(); });
    f.Frames(2);
    // The test golfer walks: the ride starts on his arrival.
    f.TapAt(kRest);
    ASSERT_TRUE(f.RunUntilStopped());
    EXPECT_TRUE(t.control->riding());
    f.Frames(mechtest::FramesFor(2.0f));
    EXPECT_FLOAT_EQ(t.first->position().y, -2.0f);
    EXPECT_FLOAT_EQ(t.second->position().y, 0.0f);
    // The ball rides the first platform: 0.1 at rest less the 2.0 descent gives -1.9.
    EXPECT_NEAR(f.BallPosition().y, -1.9f, 0.01f);
    EXPECT_EQ(f.hole->numberOfStrikes, 1);
    EXPECT_EQ(f.hole->controlState, States::IDLE);

    // The reset must clear the latch and put both platforms back at once, before another frame
    // runs.
    f.hole->ResetLevel();
    EXPECT_FALSE(t.control->triggered());
    EXPECT_FLOAT_EQ(t.first->position().y, 0.0f);
    EXPECT_FLOAT_EQ(t.second->position().y, -2.0f);
    f.Frames(5);
    f.TapAt(kRest);
    ASSERT_TRUE(f.RunUntilStopped());
    EXPECT_TRUE(t.control->triggered());
    // Paused again, so the second ride really began and was not merely latched.
    EXPECT_EQ(f.hole->controlState, States::PAUSEDMOOVING);
}

TEST(ThreePlatforms, AResetDuringTheRideStopsItAndReleasesBallAndGolfer) {
    Three t;
    HoleFixture f([&](HoleFixture&) { t = MakeThree(); });
    f.Frames(2);
    f.TapAt(kRest);
    ASSERT_TRUE(f.RunUntilStopped());
    f.Frames(40);
    f.hole->ResetLevel();
    EXPECT_FALSE(t.control->riding());
    EXPECT_EQ(f.ball->transform()->parent(), nullptr);
    EXPECT_EQ(f.golfer->transform()->parent(), nullptr);
    // Waits longer than a whole ride, so a movement that outlived the reset would shift the
    // platforms off their start heights.
    f.Frames(mechtest::FramesFor(2.0f));
    EXPECT_FLOAT_EQ(t.first->position().y, 0.0f);
    EXPECT_FLOAT_EQ(t.second->position().y, -2.0f);
    EXPECT_EQ(f.hole->numberOfStrikes, 0);
}

TEST(PlatformKepper, HoldsTheBallUntilItLeavesTheBox) {
    PlatformKepper* k = nullptr;
    HoleFixture f([&](HoleFixture&) { k = MakeKepper("Box"); });
    f.Frames(2);
    // Leaving without control changes nothing.
    f.TapAt(kRest);
    // Switched off while the ball is still on its way, so the box is disabled at the moment the
    // hole looks for a taker.
    k->SetEnabled(false);
    ASSERT_TRUE(f.RunUntilStopped());
    EXPECT_FALSE(k->controlTaken());
    EXPECT_EQ(f.hole->controlState, States::IDLE);
    // Well outside the box, whose right edge is at x = 12.3. As the box held no control, the
    // ball's leaving must not touch the hole's state.
    f.ball->setPosition({14.0f, 0.1f, 0.0f});
    f.Frames(3);
    EXPECT_EQ(f.hole->controlState, States::IDLE);

    k->SetEnabled(true);
    f.TapAt(kRest);
    ASSERT_TRUE(f.RunUntilStopped());
    EXPECT_TRUE(k->controlTaken());
    EXPECT_EQ(f.hole->controlState, States::PAUSEDMOOVING);
    EXPECT_EQ(f.ball->currentState, TheBall::State::ACTIVE_WAITING);
    // The ball rolls out of the box under physics.
    f.body->SetVelocity({3.0f, 0.0f});
    // The ball has only 0.3 to go from the centre to the edge, which a speed of 3 covers in about
    // a tenth of a second.
    f.Frames(30);
    EXPECT_FALSE(k->controlTaken());
    EXPECT_TRUE(f.ball->isMoving());
    // Leaving the box hands the moving ball back to the hole, so the state is BALLMOOVING and not
    // IDLE.
    EXPECT_EQ(f.hole->controlState, States::BALLMOOVING);
}
