#include "PhysicsFixture.h"

namespace physics_test {

// Freezes its ball on the first landing and removes the trigger it was in,
// from inside the messages (Box2D aborts on such changes during its step).
class FreezeOnLanding : public Component {
    CF_COMPONENT(FreezeOnLanding)
public:
    GameObject* doomed = nullptr;
    void OnCollisionEnter2D(const Collision2D& c) override {
        Rigidbody2D* rb = GetComponent<Rigidbody2D>();
        rb->SetVelocity({});
        rb->SetKinematic(true);
        c.otherCollider->SetFriction(0.9f);
        gameObject()->AddComponent<CircleCollider2D>()->SetTrigger(true);
        if (doomed)
            DestroyImmediate(doomed);
        doomed = nullptr;
    }
};

TEST_F(PhysicsTest, BodyChangesMadeInsideMessagesTakeEffectSafely) {
    GameObject* ground = Edge({{-5, 0}, {5, 0}});
    GameObject* mist = Box({0, 0.5f}, {2, 1}, true, "Mist");
    GameObject* ball = Ball({0, 2});
    ball->AddComponent<FreezeOnLanding>()->doomed = mist;
    Frames(120);
    EXPECT_TRUE(Body(ball)->isKinematic());
    EXPECT_NEAR(Body(ball)->position().y, 0.25f, 0.012f);
    EXPECT_TRUE(Col(ball)->IsTouching(Col(ground)));
    EXPECT_EQ(Body(ball)->GetContactCount(), 1);
    EXPECT_EQ(ball->GetComponents<CircleCollider2D>().size(), 2u);
    // Entered the mist falling, left it when it was destroyed, met the ground
    // once; the new trigger circle (radius 0.5) then overlaps the ground.
    EXPECT_EQ(Log(ball)->events, (std::vector<std::string>{"TriggerEnter:Mist", "CollisionEnter:Ground",
                                                           "TriggerExit:Mist", "TriggerEnter:Ground"}));
}

TEST_F(PhysicsTest, ReceiverEndingAContactStillLetsBothSidesFinishTheMessage) {
    // The ball enters two zones in one step; the first zone's receiver
    // destroys the ball: that zone gets enter then exit, the second neither.
    world->SetGravity({});
    struct Destroyer : Component {
        const char* TypeName() const override { return "Destroyer"; }
        void OnTriggerEnter2D(Collider2D& other) override { DestroyImmediate(other.gameObject()); }
    };
    GameObject* first = Box({0, 0}, {1, 1}, true, "First");
    GameObject* second = Box({0, 0}, {1, 1}, true, "Second");
    first->AddComponent<Destroyer>();
    Ref<GameObject> ball = Ball({0, 0});
    Frames(3);
    EXPECT_EQ(Log(first)->events, (std::vector<std::string>{"TriggerEnter:Ball", "TriggerExit:Ball"}));
    EXPECT_TRUE(Log(second)->events.empty());
    EXPECT_FALSE(ball);
}

}  // namespace physics_test
