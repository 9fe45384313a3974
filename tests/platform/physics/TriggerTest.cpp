/*
 * Checks when trigger and collision messages are sent as bodies and colliders move, freeze,
 * resize, switch off or are destroyed. The tests arrange an overlap, let frames run so that the
 * first state settles, make one kind of change, and compare the complete event list, so a
 * duplicate or missing message fails as surely as a wrong one. Box2D makes no contact between two
 * bodies when neither is dynamic, so the frozen and kinematic cases rest on what the physics world
 * tracks for itself. The table-driven tests build a new engine for each case, which keeps logs and
 * sleeping bodies from carrying over.
 */
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {

namespace {
// The braces in the return pick vector's iterator-range constructor, since a pointer into the list
// cannot turn into a std::string element. Wrapping the names in V( ) also keeps their commas from
// splitting the arguments of EXPECT_EQ.
std::vector<std::string> V(std::initializer_list<const char*> l) {
    return {l.begin(), l.end()};
}
}  // namespace

// A static cup: walls and floor as one edge, a trigger box filling it.
class CupTest : public PhysicsTest {
protected:
    void SetUp() override {
        Edge({{-3, 0}, {-0.5f, 0}, {-0.5f, -0.8f}, {0.5f, -0.8f}, {0.5f, 0}, {3, 0}}, "Cup");
        // The trigger spans y from -0.75 to -0.25, just above the floor at -0.8. A ball of radius
        // 0.2 rests with its centre at -0.6 and reaches up to -0.4, so it touches floor and
        // trigger together.
        cupTrigger = Box({0, -0.5f}, {0.9f, 0.5f}, true, "CupTrigger");
        ball = Ball({0.1f, 1.0f}, 0.2f);
        Frames(180);
    }
    // Stops the ball where it is. Both velocities go to zero because a kinematic body ignores
    // gravity and contacts but still moves by its own velocity.
    void Freeze() {
        Rigidbody2D* rb = Body(ball);
        rb->SetVelocity({});
        rb->SetAngularVelocity(0);
        rb->SetKinematic(true);
    }
    GameObject* cupTrigger = nullptr;
    GameObject* ball = nullptr;
};

// Turning the ball kinematic ends Box2D's own contacts with the static cup and trigger. The touch
// answers and the count must survive that, and the return to dynamic, where Box2D begins the same
// contacts anew, must not be logged as a second enter.
TEST_F(CupTest, FrozenBallStillTouchesTheCupAndKeepsItsContactCount) {
    Collider2D* cup = Col(engine.Find("Cup"));
    ASSERT_NEAR(Body(ball)->position().y, -0.6f, 0.012f) << "ball rests on the cup floor";
    // Kept as a baseline, since the test needs the count to stay the same rather than to be a
    // certain number.
    const int contacts = Body(ball)->GetContactCount();
    ASSERT_GE(contacts, 1);
    ASSERT_TRUE(Col(ball)->IsTouching(Col(cupTrigger)));
    ASSERT_EQ(Log(cupTrigger)->events, V({"TriggerEnter:Ball"}));

    Freeze();
    // Answers hold at once and over later steps, which Box2D alone no longer reports.
    EXPECT_EQ(Body(ball)->GetContactCount(), contacts);
    Frames(30);
    EXPECT_TRUE(Col(ball)->IsTouching(Col(cupTrigger)));
    EXPECT_TRUE(Body(ball)->IsTouching(cup));
    EXPECT_EQ(Body(ball)->GetContactCount(), contacts);
    EXPECT_EQ(Col(ball)->GetContactCount(), contacts);
    EXPECT_EQ(Body(ball)->velocity(), Vector2{});

    // Back to dynamic: no second enter of the cup or its trigger, no exit either.
    Body(ball)->SetKinematic(false);
    // Half a second under gravity gives Box2D time to make the contacts again, so a wrongly
    // repeated enter would show up in the logs.
    Frames(30);
    EXPECT_TRUE(Col(ball)->IsTouching(Col(cupTrigger)));
    EXPECT_EQ(Body(ball)->GetContactCount(), contacts);
    EXPECT_EQ(Log(cupTrigger)->events, V({"TriggerEnter:Ball"}));
    // Falling in, the ball crossed the trigger's top before it met the floor.
    EXPECT_EQ(Log(ball)->events, V({"TriggerEnter:CupTrigger", "CollisionEnter:Cup"}));
}

TEST_F(CupTest, FrozenBallPlacedElsewhereLeavesTheCup) {
    Freeze();
    Frames(5);
    ball->transform()->SetPosition({-2, 3});
    // Two frames last 0.033 s, longer than a 0.02 s step, so at least one step sees the new place.
    Frames(2);
    EXPECT_FALSE(Col(ball)->IsTouching(Col(cupTrigger)));
    EXPECT_EQ(Body(ball)->GetContactCount(), 0);
    // Exact equality holds because a kinematic body with zero velocity is moved by neither gravity
    // nor the solver.
    EXPECT_EQ(Body(ball)->position(), (Vector2{-2, 3}));
    EXPECT_EQ(Log(ball)->events, V({"TriggerEnter:CupTrigger", "CollisionEnter:Cup", "CollisionExit:Cup",
                                    "TriggerExit:CupTrigger"}));
}

TEST_F(PhysicsTest, TriggerPassEntersAndExitsInOrderWithStaysBetween) {
    world->SetGravity({});
    GameObject* zone = Box({0, 0}, {1, 1}, true, "Zone");
    // Puts stays into the event list as well, so their place between enter and exit can be
    // checked.
    Log(zone)->keepStays = true;
    GameObject* ball = Ball({-2, 0});
    // The ball covers 0.2 units a step and overlaps the zone while its centre is between about
    // -0.75 and 0.75, so some seven steps fall inside. After 30 frames it is near x = 3, well past
    // the exit.
    Body(ball)->SetVelocity({10, 0});
    Frames(30);
    const auto& ev = Log(zone)->events;
    // Must stop the test here, because front() and back() on an empty list are undefined.
    ASSERT_GE(ev.size(), 3u);
    EXPECT_EQ(ev.front(), "TriggerEnter:Ball");
    EXPECT_EQ(ev.back(), "TriggerExit:Ball");
    for (size_t i = 1; i + 1 < ev.size(); ++i) EXPECT_EQ(ev[i], "TriggerStay:Ball");
    // A trigger is no contact: the ball kept its speed.
    EXPECT_NEAR(Body(ball)->velocity().x, 10.0f, 1e-4f);
}

// A trigger overlap answers true to IsTouching but adds nothing to a contact count, whether asked
// of the body, its collider or the trigger itself.
TEST_F(PhysicsTest, TriggerOnlyContactIsNotCounted) {
    world->SetGravity({});
    GameObject* zone = Box({0, 0}, {2, 2}, true, "Zone");
    GameObject* ball = Ball({0, 0});
    Frames(3);
    EXPECT_TRUE(Col(ball)->IsTouching(Col(zone)));
    EXPECT_TRUE(Body(ball)->IsTouching(Col(zone)));
    EXPECT_EQ(Body(ball)->GetContactCount(), 0);
    EXPECT_EQ(Col(ball)->GetContactCount(), 0);
    EXPECT_EQ(Col(zone)->GetContactCount(), 0);
}

TEST(PhysicsTriggers, LeavingATriggerByAnyMeansDeliversOneExitToBothSides) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*act)(GameObject* ball, GameObject* zone);
        // False for the destroyed ball, which cannot be switched on again.
        bool reentersWhenUndone;
        // Zero means the exit must be delivered inside the call itself. Destroy waits for the end
        // of the frame, so that case needs one frame, and only the zone's log is compared
        // afterwards.
        int framesToTakeEffect = 0;
    };
    const Case cases[] = {
        {"disable the trigger",
         [](GameObject*, GameObject* z) { z->GetComponent<Collider2D>()->SetEnabled(false); }, true},
        {"deactivate the trigger", [](GameObject*, GameObject* z) { z->SetActive(false); }, true},
        {"disable the ball's collider",
         [](GameObject* b, GameObject*) { b->GetComponent<Collider2D>()->SetEnabled(false); }, true},
        {"deactivate the ball", [](GameObject* b, GameObject*) { b->SetActive(false); }, true},
        {"stop simulating the ball",
         [](GameObject* b, GameObject*) { b->GetComponent<Rigidbody2D>()->SetSimulated(false); }, true},
        {"destroy the ball now", [](GameObject* b, GameObject*) { DestroyImmediate(b); }, false},
        {"destroy the ball at the end of the frame", [](GameObject* b, GameObject*) { Destroy(b); }, false,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        engine.AddSystem<PhysicsWorld>()->SetGravity({});
        GameObject* zone = GameObject::Create("Zone");
        zone->AddComponent<BoxCollider2D>()->SetTrigger(true);
        auto* zoneLog = zone->AddComponent<MessageLog>();
        GameObject* ball = GameObject::Create("Ball");
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        auto* ballLog = ball->AddComponent<MessageLog>();
        for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
        ASSERT_EQ(zoneLog->events, V({"TriggerEnter:Ball"}));

        c.act(ball, zone);
        // At once (not a step later, when the object may be gone).
        std::vector<std::string> ballEvents;
        if (c.framesToTakeEffect == 0)
            ballEvents = ballLog->events;
        for (int i = 0; i < c.framesToTakeEffect; ++i) engine.Frame(kFrame);
        EXPECT_EQ(zoneLog->events, V({"TriggerEnter:Ball", "TriggerExit:Ball"}));
        if (c.framesToTakeEffect == 0) {
            EXPECT_EQ(ballEvents, V({"TriggerEnter:Zone", "TriggerExit:Zone"}));
        }
        // Further steps must not send the exit again or let the ball back in.
        for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
        EXPECT_EQ(zoneLog->events.size(), 2u);
        if (!c.reentersWhenUndone)
            continue;

        // Sets every switch back whichever one the case flipped. Setting one that is already on
        // must send nothing, or the list below would hold more than one new enter.
        zone->SetActive(true);
        zone->GetComponent<Collider2D>()->SetEnabled(true);
        ball->SetActive(true);
        ball->GetComponent<Collider2D>()->SetEnabled(true);
        ball->GetComponent<Rigidbody2D>()->SetSimulated(true);
        for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
        EXPECT_EQ(zoneLog->events, V({"TriggerEnter:Ball", "TriggerExit:Ball", "TriggerEnter:Ball"}));
    }
}

TEST_F(PhysicsTest, EnablingOrGrowingATriggerOverABodyDeliversTheEnter) {
    world->SetGravity({});
    GameObject* ball = Ball({1.5f, 0});
    GameObject* mouth = Box({0, 0}, {1, 1}, true, "Mouth");
    auto* box = static_cast<BoxCollider2D*>(Col(mouth));
    Frames(3);
    EXPECT_TRUE(Log(ball)->events.empty());

    // The half width goes from 0.5 to 2, past the ball at x = 1.5, although neither object moves.
    box->SetSize({4, 1});  // grows over the ball
    Frames(1);
    EXPECT_EQ(Log(ball)->events, V({"TriggerEnter:Mouth"}));

    // Disabling sends the exit. Size and offset then change while the collider is off, and
    // enabling it must use the new shape, which spans x from 1 to 2, for the second enter and for
    // the point and bounds queries below.
    box->SetEnabled(false);
    box->SetSize({1, 1});
    box->SetOffset({1.5f, 0});  // moved over the ball while disabled
    box->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Log(ball)->events, V({"TriggerEnter:Mouth", "TriggerExit:Mouth", "TriggerEnter:Mouth"}));
    EXPECT_TRUE(Col(mouth)->OverlapPoint({1.9f, 0.4f}));
    EXPECT_FALSE(Col(mouth)->OverlapPoint({0.5f, 0}));
    EXPECT_NEAR(Col(mouth)->bounds().min.x, 1.0f, 1e-5f);
}

// The mouth monster's box grows with its jaw every frame while a ball may sit in
// it: each new size rebuilds the fixture, which must not read as leaving and
// entering again.
TEST_F(PhysicsTest, ResizingATriggerWithTheBodyInsideSendsNoExitAndNoSecondEnter) {
    struct Case {
        const char* name;
        // Gets the frame index, 0 to 29. Sizes run from 1 up to 2.45 or from 3 down to 1.55, and
        // the offset stays within 0.06, so the box's edges never come nearer than 0.44 to the
        // centre of the 0.08 ball and no exit is ever due.
        std::function<void(BoxCollider2D*, int frame)> resize;
    } cases[] = {
        {"growing a little every frame", [](BoxCollider2D* b, int i) { b->SetSize({1.0f + 0.05f * i, 1.0f + 0.05f * i}); }},
        {"shrinking round the ball", [](BoxCollider2D* b, int i) { b->SetSize({3.0f - 0.05f * i, 3.0f - 0.05f * i}); }},
        {"shifting its offset", [](BoxCollider2D* b, int i) { b->SetOffset({0.01f * (i % 7), -0.01f * (i % 5)}); }},
        {"the same size again", [](BoxCollider2D* b, int) { b->SetSize(b->size()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate engine for each case, so a ball or log from the case before cannot affect the
        // events.
        Engine local;
        local.AddSystem<PhysicsWorld>()->SetGravity({});
        GameObject* mouth = GameObject::Create("Mouth");
        auto* box = mouth->AddComponent<BoxCollider2D>();
        box->SetTrigger(true);
        auto* mouthLog = mouth->AddComponent<MessageLog>();
        GameObject* ball = GameObject::Create("Ball");
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.08f);
        auto* ballLog = ball->AddComponent<MessageLog>();
        // Long enough for the resting ball to fall asleep.
        for (int i = 0; i < 60; ++i) local.Frame(kFrame);
        ASSERT_EQ(mouthLog->events, V({"TriggerEnter:Ball"}));
        for (int i = 0; i < 30; ++i) {
            c.resize(box, i);
            local.Frame(kFrame);
        }
        EXPECT_EQ(mouthLog->events, V({"TriggerEnter:Ball"}));
        EXPECT_EQ(ballLog->events, V({"TriggerEnter:Mouth"}));
        EXPECT_TRUE(ball->GetComponent<Collider2D>()->IsTouching(box));
        EXPECT_GT(mouthLog->triggerStays, 0);
    }
}

// A ball resting long enough to sleep still hears a trigger enabled or grown over it.
TEST_F(PhysicsTest, EnablingOrGrowingATriggerOverASleepingBallDeliversTheEnter) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider2D*)> act;
    } cases[] = {
        {"grown over it", [](BoxCollider2D* b) { b->SetSize({4, 1}); }},
        {"enabled over it", [](BoxCollider2D* b) {
             // Changing the offset while disabled leaves the enable as the one act that can bring
             // the enter.
             b->SetEnabled(false);
             b->SetOffset({1.5f, 0});
             b->SetEnabled(true);
         }},
        {"moved over it by its offset", [](BoxCollider2D* b) { b->SetOffset({1.5f, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local;
        local.AddSystem<PhysicsWorld>()->SetGravity({});
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({1.5f, 0, 0});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.08f);
        auto* ballLog = ball->AddComponent<MessageLog>();
        GameObject* mouth = GameObject::Create("Mouth");
        auto* box = mouth->AddComponent<BoxCollider2D>();
        box->SetTrigger(true);
        // One second is longer than the half second Box2D waits before it lets a still body sleep.
        for (int i = 0; i < 60; ++i) local.Frame(kFrame);
        ASSERT_TRUE(ballLog->events.empty());
        // Checked first, because an awake ball would find the trigger in the ordinary way and
        // prove nothing here.
        ASSERT_FALSE(ball->GetComponent<Rigidbody2D>()->IsAwake());
        c.act(box);
        for (int i = 0; i < 2; ++i) local.Frame(kFrame);
        EXPECT_EQ(ballLog->events, V({"TriggerEnter:Mouth"}));
    }
}

TEST_F(PhysicsTest, KinematicBodyMovedByCodeEntersAndLeavesAStaticTrigger) {
    GameObject* zone = Box({3, 0}, {1, 1}, true, "Zone");
    GameObject* ball = Ball({0, 0});
    Body(ball)->SetKinematic(true);
    for (int i = 0; i < 40; ++i) {
        // Forty moves of 0.2 take the ball from 0 to 8, through a zone spanning 2.5 to 3.5. One
        // step never sees more than two moves, 0.4 units, so the ball cannot jump over the zone
        // between steps.
        ball->transform()->Translate({0.2f, 0});
        engine.Frame(kFrame);
        EXPECT_EQ(Body(ball)->velocity(), Vector2{}) << "teleported, not launched";
    }
    EXPECT_EQ(Log(zone)->events, V({"TriggerEnter:Ball", "TriggerExit:Ball"}));
    EXPECT_EQ(Log(ball)->events, V({"TriggerEnter:Zone", "TriggerExit:Zone"}));
    EXPECT_GT(Log(zone)->triggerStays, 0);
}

// A kinematic body at rest is searched around again only when something that
// is not dynamic changed: each way a trigger can come over it after a quiet
// spell must still be heard, and its leaving too.
TEST_F(PhysicsTest, ATriggerComingOverAQuietKinematicBodyIsHeardHoweverItComes) {
    struct Case {
        const char* name;
        // The first function brings trigger and ball together, the second parts them. Both get
        // both objects, as either one may be what moves.
        std::function<void(GameObject* mouth, GameObject* ball)> come, go;
    } cases[] = {
        {"grown over it", [](GameObject* m, GameObject*) { m->GetComponent<BoxCollider2D>()->SetSize({4, 1}); },
         [](GameObject* m, GameObject*) { m->GetComponent<BoxCollider2D>()->SetSize({1, 1}); }},
        {"enabled over it",
         [](GameObject* m, GameObject*) {
             auto* b = m->GetComponent<BoxCollider2D>();
             b->SetEnabled(false);
             b->SetOffset({1.5f, 0});
             b->SetEnabled(true);
         },
         [](GameObject* m, GameObject*) { m->GetComponent<BoxCollider2D>()->SetEnabled(false); }},
        {"moved over it by code", [](GameObject* m, GameObject*) { m->transform()->SetPosition({1.5f, 0, 0}); },
         [](GameObject* m, GameObject*) { m->transform()->SetPosition({0, 0, 0}); }},
        {"carried over it by its own kinematic body's velocity",
         [](GameObject* m, GameObject*) {
             // The mouth gets its body only now, after the quiet spell. At 6 units/s its right
             // edge needs to travel from 0.5 to the ball's near side at 1.42, about eight steps
             // and well within the 20 frames allowed.
             auto* rb = m->AddComponent<Rigidbody2D>();
             rb->SetKinematic(true);
             rb->SetVelocity({6.0f, 0});
         },
         [](GameObject* m, GameObject*) { m->GetComponent<Rigidbody2D>()->SetVelocity({-6.0f, 0}); }},
        {"the body carried into it by its velocity",
         [](GameObject*, GameObject* b) { b->GetComponent<Rigidbody2D>()->SetVelocity({-6.0f, 0}); },
         [](GameObject*, GameObject* b) { b->GetComponent<Rigidbody2D>()->SetVelocity({6.0f, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local;
        local.AddSystem<PhysicsWorld>()->SetGravity({});
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({1.5f, 0, 0});
        ball->AddComponent<Rigidbody2D>()->SetKinematic(true);
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.08f);
        auto* ballLog = ball->AddComponent<MessageLog>();
        GameObject* mouth = GameObject::Create("Mouth");
        mouth->AddComponent<BoxCollider2D>()->SetTrigger(true);
        for (int i = 0; i < 20; ++i) local.Frame(kFrame);
        ASSERT_TRUE(ballLog->events.empty());
        c.come(mouth, ball);
        // Ends at the first event, because in 20 frames a body at 6 units/s would go 2 units and
        // might leave again before it is stopped.
        for (int i = 0; i < 20 && ballLog->events.empty(); ++i) local.Frame(kFrame);
        EXPECT_EQ(ballLog->events, V({"TriggerEnter:Mouth"}));
        // Quiet again (what moves stops inside), then it goes.
        if (auto* rb = mouth->GetComponent<Rigidbody2D>()) rb->SetVelocity({});
        // Harmless where the ball never moved; needed where its own velocity carried it in.
        ball->GetComponent<Rigidbody2D>()->SetVelocity({});
        for (int i = 0; i < 10; ++i) local.Frame(kFrame);
        EXPECT_EQ(ballLog->events, V({"TriggerEnter:Mouth"}));
        c.go(mouth, ball);
        // Stops once a second event arrives, so the comparison shows whether it was the exit or a
        // repeated enter.
        for (int i = 0; i < 40 && ballLog->events.size() < 2; ++i) local.Frame(kFrame);
        EXPECT_EQ(ballLog->events, V({"TriggerEnter:Mouth", "TriggerExit:Mouth"}));
    }
}

}  // namespace physics_test
