/*
 * Checks how bodies and colliders move: by forces, by velocity, by MovePosition, and by game code
 * that shifts their transforms. Each test builds a small scene with the fixture's helpers, runs
 * frames and compares positions and velocities with values worked out by hand. Frames last 1/60 s
 * and physics steps 0.02 s, so 60 frames hold 50 steps and some frames hold none; the frame counts
 * in the tests depend on this.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/ConstantForce2D.h"

namespace physics_test {

TEST_F(PhysicsTest, AddForceActsForExactlyOneStep) {
    struct Case {
        ForceMode2D mode;
        Vector2 push;
        float mass;
        float expectedVx;
    };
    world->SetGravity({});
    const float dt = 0.02f;
    // A force is spread over the step, so v = F * dt / m: 10 * 0.02 / 2 = 0.1 and 30 * 0.02 / 0.5
    // = 1.2. An impulse ignores dt: 3 / 2 = 1.5.
    const Case cases[] = {
        {ForceMode2D::Force, {10, 0}, 2.0f, 10 * dt / 2.0f},
        {ForceMode2D::Force, {30, 0}, 0.5f, 30 * dt / 0.5f},
        {ForceMode2D::Impulse, {3, 0}, 2.0f, 3 / 2.0f},
    };
    float y = 0;
    for (const Case& c : cases) {
        // The earlier balls are still in the world, so each one gets its own height and they can't
        // meet.
        GameObject* ball = Ball({0, y += 2});
        Rigidbody2D* rb = Body(ball);
        rb->SetMass(c.mass);
        Frames(2);
        rb->AddForce(c.push, c.mode);
        // This frame has to contain the step that uses up the force; the check right after it
        // would otherwise see zero.
        Frames(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-5f);
        Frames(30);  // nothing more is added later
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-5f);
        EXPECT_FLOAT_EQ(rb->mass(), c.mass);
    }
}

TEST_F(PhysicsTest, ConstantForceAndAngularVelocityInDegrees) {
    world->SetGravity({});
    GameObject* ball = Ball({0, 0});
    Rigidbody2D* rb = Body(ball);
    auto* push = ball->AddComponent<ConstantForce2D>();
    push->force = {1, 0};
    Frames(60);  // 50 steps of Δv = 1·0.02/1
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);

    rb->SetAngularVelocity(90);
    Frames(60);
    // Box2D divides the spin by 1 + dt * damping in each step. With a damping of 0.05 over 50
    // steps, 90 falls to about 85.6 degrees per second.
    EXPECT_NEAR(rb->angularVelocity(), 90.0f * std::pow(1.0f / (1.0f + 0.02f * 0.05f), 50.0f), 0.01f);
    EXPECT_NEAR(ball->transform()->eulerAngles().z, rb->rotation(), 1e-3f);
    // With the slight damping the ball turns about 88 degrees in that second. Had the 90 been
    // taken as radians, the speed check above would fail.
    EXPECT_GT(rb->rotation(), 80.0f);
}

TEST_F(PhysicsTest, ChildOfAMovingKinematicPlatformMovesWithIt) {
    GameObject* platform = Box({0, 0}, {3, 0.2f}, false, "Platform");
    platform->AddComponent<Rigidbody2D>()->SetKinematic(true);
    GameObject* rider = Ball({1, 0.3f}, 0.2f, "Rider");
    Body(rider)->SetKinematic(true);
    // Rider and platform each have a body of their own, so the rider's must be carried along
    // through the transform hierarchy and not by a contact.
    rider->transform()->SetParent(platform->transform());
    // A plain collider under the platform rides on the platform's body.
    GameObject* marker = GameObject::Create("Marker");
    marker->transform()->SetParent(platform->transform());
    marker->transform()->SetLocalPosition({-1, 0.5f, 0});
    auto* markerBox = marker->AddComponent<BoxCollider2D>();
    markerBox->SetSize({0.2f, 0.2f});
    Frames(2);
    EXPECT_EQ(markerBox->attachedRigidbody(), Body(platform));

    for (int i = 0; i < 30; ++i) {
        // Moves the transform and not the body: 30 times 0.05 gives the x of 1.5 checked at the
        // end.
        platform->transform()->Translate({0.05f, 0.02f});
        engine.Frame(kFrame);
    }
    // Turned a quarter: the rider's local (1, 0.3) lands at (-0.3, 1) from the platform.
    platform->transform()->SetLocalEulerAngles({0, 0, 90});
    Frames(2);
    Vector2 base = platform->transform()->position();
    Vector2 expected = base + Vector2{-0.3f, 1.0f};
    EXPECT_NEAR(Body(rider)->position().x, expected.x, 1e-4f);
    EXPECT_NEAR(Body(rider)->position().y, expected.y, 1e-4f);
    EXPECT_NEAR(Body(rider)->rotation(), 90.0f, 1e-3f);
    EXPECT_TRUE(Col(rider)->OverlapPoint(expected));
    // A quarter turn takes (x, y) to (-y, x), so the marker's (-1, 0.5) comes to (-0.5, -1).
    EXPECT_TRUE(markerBox->OverlapPoint(base + Vector2{-0.5f, -1.0f}));
    // Moving by transform places the bodies anew and must not leave a velocity behind.
    EXPECT_EQ(Body(rider)->velocity(), Vector2{});
    EXPECT_EQ(Body(platform)->velocity(), Vector2{});
    EXPECT_NEAR(base.x, 1.5f, 1e-4f);
}

TEST_F(PhysicsTest, StaticChildColliderFollowsItsParentsTurnAndScale) {
    GameObject* arm = GameObject::Create("Arm");
    GameObject* tip = GameObject::Create("Tip");
    tip->transform()->SetParent(arm->transform());
    tip->transform()->SetLocalPosition({2, 0, 0});
    auto* box = tip->AddComponent<BoxCollider2D>();
    Frames(1);
    EXPECT_TRUE(box->OverlapPoint({2, 0}));

    arm->transform()->SetLocalEulerAngles({0, 0, 90});
    // Turn and scale together bring the tip from (2, 0) to (0, 4). Its box of side 1 grows to 2
    // and covers y from 3 to 5, so 4.9 is inside and the old place is empty.
    arm->transform()->SetLocalScale({2, 2, 1});
    Frames(1);
    EXPECT_FALSE(box->OverlapPoint({2, 0}));
    EXPECT_TRUE(box->OverlapPoint({0, 4.9f}));
    EXPECT_NEAR(box->bounds().size().x, 2.0f, 1e-4f);
    EXPECT_EQ(PhysicsWorld::OverlapPoint({0, 4}), box);
}

TEST_F(PhysicsTest, CollidersJoinABodyAddedAfterThemAndLeaveWhenItGoes) {
    // Scene files may list the collider before the body.
    GameObject* ground = Edge({{-5, 0}, {5, 0}});
    GameObject* go = GameObject::Create("Crate");
    go->transform()->SetPosition({0, 2});
    auto* box = go->AddComponent<BoxCollider2D>();
    Frames(10);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_NEAR(go->transform()->position().y, 2.0f, 1e-6f) << "static until it has a body";

    auto* rb = go->AddComponent<Rigidbody2D>();
    // Read without a frame in between: the collider joins the body as soon as it is added.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Frames(90);
    EXPECT_NEAR(go->transform()->position().y, 0.5f, 0.02f);  // two polygon skins
    EXPECT_TRUE(box->IsTouching(Col(ground)));

    // The box must outlive its body. It goes back to being static at the height where it came to
    // rest.
    DestroyImmediate(rb);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_TRUE(box->OverlapPoint({0, 0.5f})) << "still there, as scenery";
}

TEST_F(PhysicsTest, MovingStaticGroundWakesWhatRestsOnIt) {
    GameObject* ground = Box({0, -0.5f}, {4, 1}, false, "Ground");
    GameObject* ball = Ball({0, 0.25f});
    Frames(90);
    ASSERT_FALSE(Body(ball)->IsAwake()) << "asleep on the ground";
    // The top of the ground drops from 0 to -1. A sleeping body is not simulated, so unless this
    // move wakes it the ball would hang at 0.25; awake, it settles at -1 + 0.25 = -0.75.
    ground->transform()->Translate({0, -1});
    Frames(60);
    EXPECT_NEAR(Body(ball)->position().y, -0.75f, 0.012f);
}

TEST_F(PhysicsTest, MovePositionGivesAKinematicBodyVelocityForOneStep) {
    GameObject* lift = Box({0, 0}, {1, 1}, false, "Lift");
    Rigidbody2D* rb = lift->AddComponent<Rigidbody2D>();
    rb->SetKinematic(true);
    Frames(1);
    rb->MovePosition({0, 0.5f});
    Frames(2);  // exactly one step between here and the check below
    EXPECT_NEAR(rb->position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(lift->transform()->position().y, 0.5f, 1e-5f);
    const uint64_t steps = world->stepCount();
    // Covering 0.5 in one step takes a velocity of 25. If that were not cleared after the step,
    // the next one would carry the lift on to 1.0.
    Frames(2);
    ASSERT_GT(world->stepCount(), steps);
    EXPECT_EQ(rb->velocity(), Vector2{});
    EXPECT_NEAR(rb->position().y, 0.5f, 1e-5f);
}

// An escalator tread is moved by code every step. Its body stays at zero
// velocity, so a ball resting on it is pushed along by the contact but reads as
// quiet and keeps touching it: the ball can come to rest on a running tread.
TEST_F(PhysicsTest, ATreadMovedByCodePushesARestingBallThatStaysQuiet) {
    struct Case {
        const char* name;
        bool kinematicBody;  // else the tread's own static body
        GameObject* tread = nullptr;
        GameObject* ball = nullptr;
        float restY = 0.0f;
        float fastest = 0.0f;
        bool alwaysTouching = true;
    };
    Case cases[] = {{"static", false}, {"kinematic", true}};
    const Vector3 treadSpeed{0.6f, 0.3f, 0.0f};  // up and to the right, as on a slope
    // Treads are 4 wide and stand 10 apart, so the two cases share one world without touching.
    float x = 0.0f;
    for (Case& c : cases) {
        c.tread = Edge({{-2.0f, 0.0f}, {2.0f, 0.0f}}, std::string("Tread_") + c.name);
        c.tread->transform()->SetPosition({x, 0.0f});
        if (c.kinematicBody)
            c.tread->AddComponent<Rigidbody2D>()->SetKinematic(true);
        // Starts 0.01 above the tread, and the frames below let it settle before restY is taken.
        c.ball = Ball({x, 0.09f}, 0.08f);
        Body(c.ball)->SetMass(0.05f);
        x += 10.0f;
    }
    Frames(60);
    for (Case& c : cases) c.restY = Body(c.ball)->position().y;
    const uint64_t before = world->stepCount();
    for (int i = 0; i < 60; ++i) {  // one second of running treads
        // Per frame this is 0.01 to the right and 0.005 up, so 0.6 and 0.3 over the whole second.
        for (Case& c : cases) c.tread->transform()->Translate(treadSpeed * kFrame);
        engine.Frame(kFrame);
        if (i < 10)
            continue;  // the push takes a few steps to build up
        for (Case& c : cases) {
            // Keeps the highest speed seen, so a single jolt fails the test. The tread itself runs
            // at about 0.67, well above the limit of 0.25.
            c.fastest = std::max(c.fastest, Body(c.ball)->velocity().magnitude());
            c.alwaysTouching = c.alwaysTouching && Col(c.ball)->IsTouching(Col(c.tread));
        }
    }
    // One second holds about 50 steps; far fewer would mean that the checks below prove nothing.
    ASSERT_GT(world->stepCount(), before + 40);
    x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rigidbody2D* rb = Body(c.ball);
        EXPECT_LT(c.fastest, 0.25f) << "below the ball's quiet speed";
        EXPECT_TRUE(c.alwaysTouching);
        // The tread rose by 0.3; the rest is slack for the ball lagging behind it.
        EXPECT_GT(rb->position().y, c.restY + 0.2f) << "lifted by the tread";
        EXPECT_LT(std::fabs(rb->position().x - x), 0.05f) << "the tread slides under it, nothing drags it along";
        if (c.kinematicBody)
            EXPECT_EQ(Body(c.tread)->velocity(), Vector2{});
        x += 10.0f;
    }
}

TEST_F(PhysicsTest, ConcavePolygonIsSplitIntoConvexPieces) {
    GameObject* go = GameObject::Create("L");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    // An L drawn clockwise, with a notch at the upper right.
    poly->SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
    Frames(1);
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
    // No single convex shape can fill an L, so there must be at least two pieces, and Box2D allows
    // a polygon at most 8 corners.
    EXPECT_GE(world->DebugShapes().size(), 2u);
    for (const auto& s : world->DebugShapes()) EXPECT_LE(s.points.size(), 8u);

    // A ball dropped into the notch rests on the inner step.
    GameObject* ball = Ball({1.5f, 3}, 0.2f);
    Frames(120);
    // The step's top is at y = 1, plus the radius 0.2.
    EXPECT_NEAR(Body(ball)->position().y, 1.2f, 0.012f);
}

}  // namespace physics_test
