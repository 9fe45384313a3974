/*
 * Drops, rolls and slides bodies on edge and box colliders, then checks where they end up, which
 * contacts they report and which messages reached their logs. The tests build a scene first,
 * advance it frame by frame, and read state from the body, the collider and the message log, which
 * have to agree. Frames and physics steps differ: 60 frames make one second but hold 50 steps, so
 * limits counted in messages follow steps. The edge-side test builds its own engine for each case
 * because it turns gravity upwards.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {

TEST_F(PhysicsTest, BallDroppedOnEdgeComesToRestAndReportsItsContact) {
    GameObject* ground = Edge({{-5, 0}, {0, 0}, {5, 0}});
    // At x = 0.3 the ball is farther than its 0.25 radius from the chain's vertex at 0, so it
    // rests on one segment and a contact count of 1 is unambiguous.
    GameObject* ball = Ball({0.3f, 2.0f});
    Frames(240);

    Rigidbody2D* rb = Body(ball);
    // Resting on the line, within Box2D's skin and slop.
    EXPECT_NEAR(rb->position().y, 0.25f, 0.012f);
    EXPECT_NEAR(ball->transform()->position().y, rb->position().y, 1e-6f);
    EXPECT_LT(rb->velocity().magnitude(), 0.01f);
    EXPECT_EQ(rb->GetContactCount(), 1);
    EXPECT_EQ(Col(ball)->GetContactCount(), 1);
    EXPECT_TRUE(Col(ball)->IsTouching(Col(ground)));
    EXPECT_TRUE(rb->IsTouching(Col(ground)));
    EXPECT_EQ(Log(ball)->events, (std::vector<std::string>{"CollisionEnter:Ground"}));
    EXPECT_EQ(Log(ground)->events, (std::vector<std::string>{"CollisionEnter:Ball"}));
    // 240 frames are 200 steps. The 1.75 fall takes about 0.6 s, or 30 steps, which leaves some
    // 170 stays.
    EXPECT_GT(Log(ball)->collisionStays, 100);

    // The enter saw the ball falling onto the ground, normal pointing up at it.
    const Collision2D& hit = Log(ball)->lastCollision;
    EXPECT_EQ(hit.collider, Col(ground));
    EXPECT_EQ(hit.otherCollider, Col(ball));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject(), ground);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // A 1.75 drop under 9.81 gravity lands at about sqrt(2 * 9.81 * 1.75) = 5.9, so the speed must
    // be the one before the impact was solved.
    EXPECT_LT(hit.relativeVelocity.y, -5.0f);
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.contacts[0].point.x, 0.3f, 0.01f);
}

TEST_F(PhysicsTest, StayMessagesArriveOncePerPhysicsStep) {
    Edge({{-5, 0}, {5, 0}});
    GameObject* ball = Ball({0, 0.25f});
    // Lets the enter happen first, so that the difference below counts stays alone.
    Frames(3);
    const int before = Log(ball)->collisionStays;
    const uint64_t steps = world->stepCount();
    Frames(60);  // 1 s: 50 steps of 0.02 s
    EXPECT_EQ(world->stepCount() - steps, 50u);
    EXPECT_EQ(Log(ball)->collisionStays - before, 50);
}

TEST_F(PhysicsTest, BallRollsOverChainJointsWithoutBumps) {
    std::vector<Vector2> flat;
    for (int i = 0; i <= 40; ++i) flat.push_back({-2.0f + 0.25f * static_cast<float>(i), 0.0f});
    Edge(flat);
    // Starting 0.005 below the resting height avoids a small drop, whose vertical speed would
    // count as a bump.
    GameObject* ball = Ball({-1.5f, 0.245f});
    Rigidbody2D* rb = Body(ball);
    rb->SetVelocity({6.0f, 0.0f});
    float worstVy = 0.0f;
    // 50 frames at 6 units/s cover at most 5 units, and the position check ends the run before the
    // chain stops at x = 8.
    for (int i = 0; i < 50 && rb->position().x < 7.0f; ++i) {
        engine.Frame(kFrame);
        worstVy = std::fmax(worstVy, std::fabs(rb->velocity().y));
    }
    EXPECT_GT(rb->position().x, 2.0f);
    EXPECT_LT(worstVy, 0.05f);
    // The whole chain is one collider, so crossing a joint must not send an exit and a new enter.
    EXPECT_EQ(Log(ball)->events, (std::vector<std::string>{"CollisionEnter:Ground"}));
}

TEST(PhysicsEdges, CollideOnBothSidesUnlessOneSided) {
    struct Case {
        bool oneSided;
        bool expectHit;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        Engine engine;
        auto* world = engine.AddSystem<PhysicsWorld>();
        world->SetGravity({0, 9.81f});  // falls upwards into the underside
        GameObject* ground = GameObject::Create("Ground");
        auto* edge = ground->AddComponent<EdgeCollider2D>();
        edge->SetPoints({{-3, 0}, {3, 0}});
        edge->SetOneSided(c.oneSided);
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({0, -1});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
        const float y = ball->GetComponent<Rigidbody2D>()->position().y;
        if (c.expectHit) {
            EXPECT_NEAR(y, -0.25f, 0.012f) << "two-sided edge";
        } else {
            // With nothing in its way the ball rises about 4.9 units in one second, from -1 to
            // nearly 3.9.
            EXPECT_GT(y, 1.0f) << "one-sided edge seen from below";
        }
    }
}

TEST_F(PhysicsTest, RestitutionAndFrictionArePerCollider) {
    // Same drop onto two grounds: only the bouncy one throws the ball back up.
    GameObject* dull = Box({-3, -0.5f}, {2, 1}, false, "Dull");
    GameObject* bouncy = Box({3, -0.5f}, {2, 1}, false, "Bouncy");
    Col(bouncy)->SetBounciness(0.8f);
    GameObject* a = Ball({-3, 2}, 0.25f, "A");
    GameObject* b = Ball({3, 2}, 0.25f, "B");
    float peakA = -1, peakB = -1;
    bool landedA = false, landedB = false;
    for (int i = 0; i < 120; ++i) {
        engine.Frame(kFrame);
        // Peaks count only after the first touch, or the starting height of 2 would win. A bounce
        // of 0.8 returns 0.64 of the 1.75 drop, so B's centre climbs to about 1.37.
        landedA = landedA || Col(a)->IsTouching(Col(dull));
        landedB = landedB || Col(b)->IsTouching(Col(bouncy));
        if (landedA)
            peakA = std::fmax(peakA, Body(a)->position().y);
        if (landedB)
            peakB = std::fmax(peakB, Body(b)->position().y);
    }
    EXPECT_LT(peakA, 0.3f);
    EXPECT_GT(peakB, 1.0f);

    // Sliding boxes on a 30° slope: the grippy one holds, the slick one slides.
    Col(Edge({{-10, 5.774f}, {10, -5.774f}}, "Slope"))->SetFriction(1.0f);
    auto makeBlock = [&](const char* name, float friction, float x) {
        GameObject* go = GameObject::Create(name);
        // The slope's height at x is -0.5774x. Lifting the centre by 0.3 puts it 0.26 from the
        // surface, just over the half size of 0.25, so the block starts almost in contact.
        go->transform()->SetPosition({x, -x * 0.5774f + 0.3f});
        go->transform()->SetLocalEulerAngles({0, 0, -30});
        // Without this a block could tip over, and its distance would no longer measure friction.
        go->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize({0.5f, 0.5f});
        box->SetFriction(friction);
        return go;
    };
    GameObject* grippy = makeBlock("Grippy", 1.0f, -8);
    GameObject* slick = makeBlock("Slick", 0.0f, -5);  // below, slides away from the other
    Vector2 g0 = Body(grippy)->position(), s0 = Body(slick)->position();
    Frames(60);
    EXPECT_LT(Vector2::Distance(Body(grippy)->position(), g0), 0.1f);
    EXPECT_GT(Vector2::Distance(Body(slick)->position(), s0), 1.0f);
}

}  // namespace physics_test
