// The barrel conveyor and its arms, the belt and the pipe: speeds through the
// switch's cycle, wrapping at the limits, the arm getting out of the golfer's
// way, a ball carried in a barrel, on a belt and through a pipe.
#include <gtest/gtest.h>

#include <cmath>

#include "MechanismFixture.h"
#include "mechanisms/CarryingBarrelHand.h"
#include "mechanisms/CarryingMechanismController.h"
#include "mechanisms/ConveyerBelt.h"
#include "mechanisms/PipeControlPair.h"
#include "mechanisms/PlatformKepper.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/SpriteRenderer.h"

using mechtest::kRest;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kStep = 0.02f;  // the physics step the conveyor moves by

// A conveyor between x = 0 and x = 8 at speed 2 with bare arms (no barrels);
// `hands` barrel arms at y = 4, the empty strand at y = 6.
CarryingMechanismController* MakeConveyor(int hands, platform::Transform* barrelArm = nullptr) {
    platform::GameObject* go = platform::GameObject::Create("Conveyor");
    go->SetActive(false);
    auto* c = go->AddComponent<CarryingMechanismController>();
    c->speed = 2.0f;
    c->numberOfHands = hands;
    c->leftLimit = mechtest::Point("Left", {0.0f, 4.0f, 0.0f});
    c->rightLimit = mechtest::Point("Right", {8.0f, 4.0f, 0.0f});
    c->armWithBarrel = barrelArm ? barrelArm : mechtest::Point("Arm", {3.0f, 1.0f, 0.0f});
    c->armEmpty = mechtest::Point("EmptyArm", {3.0f, 6.0f, 0.0f});
    go->SetActive(true);
    return c;
}

void Steps(CarryingMechanismController* c, float seconds) {
    const int n = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < n; ++i) c->FixedUpdate();
}

}  // namespace

TEST(CarryingMechanism, SetUpSpacesTheCopiesFromTheRightLimit) {
    platform::Engine engine;
    CarryingMechanismController* c = MakeConveyor(4);
    ASSERT_EQ(c->barrelArms.size(), 4u);
    ASSERT_EQ(c->emptyArms.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(c->barrelArms[i]->position().x, 8.0f - 2.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(c->barrelArms[i]->position().y, 4.0f);
        EXPECT_FLOAT_EQ(c->emptyArms[i]->position().y, 6.0f);
    }
    EXPECT_EQ(c->direction, -1);
    EXPECT_FLOAT_EQ(c->currentSpeed, -2.0f);
}

// Each press steps the cycle and changes the speed linearly over the step's time.
TEST(CarryingMechanism, SwitchCycleAndItsSpeedChanges) {
    struct Case {
        const char* what;
        int pressesBefore;      // presses made (and let settle) first
        int directionAfter;     // after one more press
        float transition;       // seconds of the speed change
        bool keppersEnabled;
    } cases[] = {
        {"running left reverses", 0, 1, 3.0f, true},
        {"running right stops", 1, 0, 1.0f, false},
        {"stopped runs left again", 2, -1, 1.0f, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        platform::Engine engine;
        platform::GameObject* kepperObject = platform::GameObject::Create("Kepper");
        auto* kepper = kepperObject->AddComponent<PlatformKepper>();
        CarryingMechanismController* c = MakeConveyor(2);
        engine.Frame(1.0f / 60.0f);  // Start collects the keppers
        for (int i = 0; i < k.pressesBefore; ++i) {
            c->switchPressed();
            Steps(c, 3.0f);
        }
        const float from = c->currentSpeed;
        EXPECT_EQ(c->switchPressed(), k.directionAfter);
        EXPECT_EQ(kepper->enabled(), k.keppersEnabled);
        const float to = 2.0f * static_cast<float>(k.directionAfter);
        Steps(c, k.transition / 2.0f);
        EXPECT_NEAR(c->currentSpeed, (from + to) / 2.0f, 1e-3f);
        Steps(c, k.transition / 2.0f);
        c->FixedUpdate();  // the steps' sum falls a hair short of the change's time
        EXPECT_FLOAT_EQ(c->currentSpeed, to);
        EXPECT_EQ(c->speedDifference, 0.0f);
    }
}

TEST(CarryingMechanism, APressDuringAReversalStartsFromTheCurrentSpeed) {
    platform::Engine engine;
    CarryingMechanismController* c = MakeConveyor(2);
    c->switchPressed();
    Steps(c, 0.6f);  // a fifth of the reversal: -2 + 4 × 0.2
    ASSERT_NEAR(c->currentSpeed, -1.2f, 1e-3f);
    EXPECT_EQ(c->switchPressed(), 0);
    Steps(c, 0.5f);
    EXPECT_NEAR(c->currentSpeed, -0.6f, 1e-3f);
}

TEST(CarryingMechanism, ARestartDuringASpeedChangeRunsLeftAtFullSpeedAtOnce) {
    platform::Engine engine;
    CarryingMechanismController* c = MakeConveyor(2);
    c->switchPressed();
    Steps(c, 1.0f);
    c->SetInitialPosition();
    EXPECT_EQ(c->direction, -1);
    for (int i = 0; i < 10; ++i) {
        c->FixedUpdate();
        EXPECT_FLOAT_EQ(c->currentSpeed, -2.0f);
    }
}

// Arms that pass a limit by 0.2 come back 0.2 inside the other one; the empty
// strand runs and wraps the other way.
TEST(CarryingMechanism, ArmsPastALimitWrapByTheOvershoot) {
    struct Case {
        const char* what;
        bool reversed;
        float barrelFrom, barrelTo, emptyFrom, emptyTo;
    } cases[] = {
        {"running left", false, -0.16f, 7.8f, 8.16f, 0.2f},
        {"running right", true, 8.16f, 0.2f, -0.16f, 7.8f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        platform::Engine engine;
        CarryingMechanismController* c = MakeConveyor(1);
        if (k.reversed) {
            c->switchPressed();
            Steps(c, 3.0f);
        }
        c->barrelArms[0]->SetPosition({k.barrelFrom, 4.0f, 0.0f});
        c->emptyArms[0]->SetPosition({k.emptyFrom, 6.0f, 0.0f});
        c->FixedUpdate();
        EXPECT_NEAR(c->barrelArms[0]->position().x, k.barrelTo, 1e-4f);
        EXPECT_NEAR(c->emptyArms[0]->position().x, k.emptyTo, 1e-4f);
    }
}

namespace {

// A telescopic arm hanging from its root: the barrel end 2 below the root when
// let down, 0.5 below when pulled in; the golfer stands where the test puts him.
struct Arm {
    CarryingBarrelHand* hand = nullptr;
    platform::Transform* golfer = nullptr;
    platform::Transform* bottom = nullptr;
    platform::SpriteRenderer* sprite = nullptr;

    explicit Arm(Vector3 at) {
        platform::GameObject* go = platform::GameObject::Create("ArmRoot");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto Child = [&](const char* name, float y) {
            platform::Transform* t = platform::GameObject::Create(name)->transform();
            t->SetParent(go->transform(), false);
            t->SetLocalPosition({0.0f, y, 0.0f});
            return t;
        };
        platform::Transform* root = Child("Root", 0.0f);
        platform::Transform* top = Child("Top", -0.5f);
        platform::Transform* down = Child("Down", -2.0f);
        bottom = Child("Bottom", -2.0f);
        platform::Transform* base = Child("Base", -1.0f);
        sprite = base->gameObject()->AddComponent<platform::SpriteRenderer>();
        sprite->drawMode = platform::SpriteDrawMode::Sliced;
        sprite->SetSize({0.2f, 2.0f});
        auto* box = go->AddComponent<platform::BoxCollider2D>();
        box->SetSize({0.3f, 0.3f});
        box->SetOffset({0.0f, -2.0f});
        golfer = mechtest::Point("Golfer", {at.x + 10.0f, 0.0f, 0.0f});
        hand = go->AddComponent<CarryingBarrelHand>();
        hand->boxCollider2 = box;
        hand->baseSR = sprite;
        hand->bottom = bottom;
        hand->rootPosition = root;
        hand->topPosition = top;
        hand->bottomPosition = down;
        hand->rurevTransform = golfer;
        go->SetActive(true);
    }
};

}  // namespace

// The arm pulls in when the golfer comes within 3 and lets down again beyond.
TEST(CarryingBarrelHand, GetsOutOfTheGolfersWayWithinThree) {
    struct Case {
        const char* what;
        float near, far;
        bool expandedNear, expandedAfter;
    } cases[] = {
        {"2.9 pulls in, 3.1 lets down", 2.9f, 3.1f, false, true},
        {"3.1 stays down", 3.1f, 3.1f, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        platform::Engine engine;
        Arm arm({5.0f, 4.0f, 0.0f});
        EXPECT_FLOAT_EQ(arm.hand->collapsedSize.y, 0.5f);
        arm.golfer->SetPosition({5.0f + k.near, 4.0f, 0.0f});
        for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
        EXPECT_EQ(arm.hand->expanded, k.expandedNear);
        EXPECT_NEAR(arm.bottom->localPosition().y, k.expandedNear ? -2.0f : -0.5f, 1e-4f);
        EXPECT_NEAR(arm.sprite->size().y, k.expandedNear ? 2.0f : 0.5f, 1e-4f);
        arm.golfer->SetPosition({5.0f + k.far, 4.0f, 0.0f});
        for (int i = 0; i < 40; ++i) engine.Frame(1.0f / 60.0f);
        EXPECT_EQ(arm.hand->expanded, k.expandedAfter);
        EXPECT_FALSE(arm.hand->evasing);
        EXPECT_NEAR(arm.bottom->localPosition().y, -2.0f, 1e-4f);
        EXPECT_NEAR(arm.hand->boxCollider2->offset().y, -2.0f, 1e-4f);
    }
}

TEST(CarryingBarrelHand, ZeroTimeSetsThePoseAtOnce) {
    platform::Engine engine;
    Arm arm({5.0f, 4.0f, 0.0f});
    arm.hand->Collapse(0.0f);
    EXPECT_NEAR(arm.bottom->localPosition().y, -0.5f, 1e-5f);
    EXPECT_NEAR(arm.hand->boxCollider2->offset().y, -0.5f, 1e-5f);
    arm.hand->Expand(0.0f);
    EXPECT_NEAR(arm.sprite->size().y, 2.0f, 1e-5f);
}

// Three barrels (cups with a kepper each) hang 1.5 apart from x = 15 leftwards
// and run left at 1 unit/s above the fixture's ground.
TEST(CarryingMechanism, ABallInTheThirdBarrelIsHeldAndReleasedWhenItsArmWraps) {
    CarryingMechanismController* conveyor = nullptr;
    HoleFixture f([&](HoleFixture&) {
        platform::GameObject* arm = platform::GameObject::Create("BarrelArm");
        arm->transform()->SetPosition({15.0f, 1.0f, 0.0f});
        platform::GameObject* cup = platform::GameObject::Create("Barrel");
        cup->tag = Tags::GROUND;
        cup->transform()->SetParent(arm->transform(), false);
        auto* edge = cup->AddComponent<platform::EdgeCollider2D>();
        edge->SetPoints({{-0.3f, 0.4f}, {-0.3f, 0.0f}, {0.3f, 0.0f}, {0.3f, 0.4f}});
        platform::GameObject* hold = platform::GameObject::Create("Kepper");
        hold->transform()->SetParent(arm->transform(), false);
        hold->transform()->SetLocalPosition({0.0f, 0.2f, 0.0f});
        mechtest::TriggerBox(hold, {0.5f, 0.4f});
        hold->AddComponent<PlatformKepper>();
        platform::GameObject* go = platform::GameObject::Create("Conveyor");
        go->SetActive(false);
        conveyor = go->AddComponent<CarryingMechanismController>();
        conveyor->speed = 1.0f;
        conveyor->numberOfHands = 3;
        conveyor->leftLimit = mechtest::Point("Left", {10.5f, 1.0f, 0.0f});
        conveyor->rightLimit = mechtest::Point("Right", {15.0f, 1.0f, 0.0f});
        conveyor->armWithBarrel = arm->transform();
        conveyor->armEmpty = mechtest::Point("EmptyArm", {15.0f, 5.0f, 0.0f});
        go->SetActive(true);
    });
    ASSERT_EQ(conveyor->barrelArms.size(), 3u);
    platform::Transform* third = conveyor->barrelArms[2].get();
    f.Frames(2);
    Vector3 in = third->position();
    f.TapAt({in.x, in.y + 0.2f, 0.0f});
    ASSERT_TRUE(f.RunUntilStopped());
    EXPECT_EQ(f.ball->currentState, TheBall::State::ACTIVE_WAITING);
    // Carried: the ball keeps to its barrel as the arm runs left.
    f.Frames(60);
    EXPECT_NEAR(f.BallPosition().x, third->position().x, 0.2f);
    EXPECT_GT(f.BallPosition().y, 0.9f);
    // The arm wraps to the right limit; the ball, let go, drops to the ground.
    for (int i = 0; i < 600 && third->position().x < 14.0f; ++i) f.Frames(1);
    ASSERT_GT(third->position().x, 14.0f);
    f.Frames(90);
    EXPECT_LT(f.BallPosition().x, 11.0f);
    EXPECT_LT(f.BallPosition().y, 0.3f);
}

namespace {

// A belt 4 wide at the rest point, scrolling at `speed`.
ConveyerBelt* MakeBelt(Vector3 speed) {
    platform::GameObject* go = platform::GameObject::Create("Belt");
    go->SetActive(false);
    go->tag = Tags::GROUND;
    go->transform()->SetPosition({12.0f, 0.2f, 0.0f});
    go->AddComponent<platform::BoxCollider2D>()->SetSize({4.0f, 0.2f});
    auto* belt = go->AddComponent<ConveyerBelt>();
    belt->speed = speed;
    auto Strip = [&](const char* name, float x, float y) {
        platform::GameObject* s = platform::GameObject::Create(name);
        s->transform()->SetParent(go->transform(), false);
        s->transform()->SetLocalPosition({x, y, 0.0f});
        auto* sprite = s->AddComponent<platform::SpriteRenderer>();
        sprite->shape = platform::Shape::Rect({2.0f, 0.1f});
        return s->transform();
    };
    belt->topPart1 = Strip("Top1", 0.0f, 0.05f);
    belt->topPart2 = Strip("Top2", 0.0f, 0.05f);
    belt->botPart1 = Strip("Bot1", 0.0f, -0.05f);
    belt->botPart2 = Strip("Bot2", 0.0f, -0.05f);
    belt->leftBorder = mechtest::Point("BeltLeft", {10.0f, 0.2f, 0.0f});
    belt->rightBorder = mechtest::Point("BeltRight", {14.0f, 0.2f, 0.0f});
    go->SetActive(true);
    return belt;
}

}  // namespace

TEST(ConveyerBelt, ABallOnTheBeltMovesAtTheBeltsSpeedWithItsTrailOff) {
    HoleFixture f;
    ConveyerBelt* belt = MakeBelt({-1.5f, 0.0f, 0.0f});
    f.Frames(2);
    EXPECT_NEAR(belt->topPart2->position().x - belt->topPart1->position().x, 2.0f - 0.28823f, 1e-4f);
    f.TapAt({13.5f, 0.8f, 0.0f});
    for (int i = 0; i < 60 && !belt->carriesBall(); ++i) f.Frames(1);
    ASSERT_TRUE(belt->carriesBall());
    for (int i = 0; i < 30; ++i) {
        f.Frames(1);
        ASSERT_TRUE(belt->carriesBall());
        EXPECT_NEAR(f.ball->GetVelocity().x, -1.5f, 1e-4f);
        EXPECT_NEAR(f.ball->GetVelocity().y, 0.0f, 1e-4f);
    }
    // Strips keep their spacing as they leapfrog over the borders.
    f.Frames(300);
    EXPECT_NEAR(std::fabs(belt->topPart2->position().x - belt->topPart1->position().x), 2.0f - 0.28823f, 1e-3f);
    EXPECT_NEAR(std::fabs(belt->botPart2->position().x - belt->botPart1->position().x), 2.0f - 0.28823f, 1e-3f);
}

namespace {

// A pipe whose mouth is a trigger round the rest point and whose exit is `exit`.
PipeControlPair* MakePipe(Vector3 exit, Vector2 exitVelocity) {
    platform::GameObject* go = platform::GameObject::Create("Pipe");
    go->SetActive(false);
    go->transform()->SetPosition(kRest);
    auto* pipe = go->AddComponent<PipeControlPair>();
    pipe->triggerCollider = mechtest::TriggerBox(go, {0.6f, 0.6f});
    pipe->exitPoint = mechtest::Point("PipeExit", exit);
    pipe->exitVeclocity = exitVelocity;
    go->SetActive(true);
    return pipe;
}

}  // namespace

TEST(PipeControlPair, HidesTheBallForItsTransferAndReleasesItAtTheExit) {
    struct Case {
        const char* what;
        Vector3 exit;
        Vector2 exitVelocity;
    } cases[] = {
        {"a push out of the exit", {15.0f, 0.5f, 0.0f}, {3.0f, 2.0f}},
        {"no push: the ball drops from a high exit", {16.0f, 3.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PipeControlPair* pipe = nullptr;
        HoleFixture f([&](HoleFixture&) { pipe = MakePipe(k.exit, k.exitVelocity); });
        f.Frames(2);
        f.TapAt(kRest);
        ASSERT_TRUE(f.RunUntilStopped());
        ASSERT_TRUE(pipe->transferring());
        f.Frames(static_cast<int>(2.3f / HoleFixture::kFrame));
        EXPECT_TRUE(pipe->transferring());
        EXPECT_FALSE(f.ball->enabled());
        for (int i = 0; i < 20 && pipe->transferring(); ++i) f.Frames(1);
        ASSERT_FALSE(pipe->transferring());
        EXPECT_TRUE(f.ball->enabled());
        EXPECT_TRUE(f.ball->isMoving());
        EXPECT_NEAR(f.ball->GetVelocity().x, k.exitVelocity.x, 0.05f);
        EXPECT_NEAR(f.ball->GetVelocity().y, k.exitVelocity.y, 0.2f);
        ASSERT_TRUE(f.RunUntilStopped());
        EXPECT_LT(f.BallPosition().y, 0.2f);
        EXPECT_EQ(pipe->transfers(), 1);
    }
}

// A restart during a transfer ends it: the old transfer must not drop the ball
// at the exit in the middle of the restarted hole.
TEST(PipeControlPair, ARestartDuringATransferDropsIt) {
    PipeControlPair* pipe = nullptr;
    HoleFixture f([&](HoleFixture&) { pipe = MakePipe({15.0f, 0.5f, 0.0f}, {3.0f, 2.0f}); });
    f.Frames(2);
    f.TapAt(kRest);
    ASSERT_TRUE(f.RunUntilStopped());
    ASSERT_TRUE(pipe->transferring());
    f.Frames(60);
    pipe->ResetState();
    EXPECT_FALSE(pipe->transferring());
    EXPECT_TRUE(f.ball->enabled());
    f.ball->resetToStart();
    f.Frames(mechtest::FramesFor(2.4f));
    EXPECT_EQ(pipe->transfers(), 0);
    EXPECT_LT(f.BallPosition().x, 1.0f);
}
