// Vertical glass: how hard a ball must hit it to break it, the golfer walking
// into it, the break's announcement and a restart making it whole.
#include <gtest/gtest.h>

#include "MechanismFixture.h"
#include "audio/SoundManager.h"
#include "mechanisms/GlassController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "support/AudioTestSupport.h"

using platform::Vector3;

namespace {

constexpr float kGlassFrame = 1.0f / 60.0f;

// A pane at x = 0 (trigger 0.6 wide, solid pane 0.1 wide) with a break zone
// round it for the golfer; a weightless, drag-free ball; the bank's sounds.
struct Pane {
    platform::Engine engine;
    // Members are initialised in declaration order, so the engine has to stay above this line,
    // which already calls into it.
    platform::PhysicsWorld* physics = engine.AddSystem<platform::PhysicsWorld>();
    platform::Rigidbody2D* body = nullptr;
    platform::Transform* golfer = nullptr;
    GlassController* glass = nullptr;
    int announced = 0;

    Pane() {
        platform::Application::SetHeadless(true);
        platform::Application::SetSoundDir(audiotest::SoundDir());
        platform::AudioSystem::Install(engine);
        platform::GameObject* sounds = platform::GameObject::Create("SoundManager");
        // The object stays inactive until the clip table is assigned, so the manager is switched
        // on with its sounds in place. The glass below is wired the same way.
        sounds->SetActive(false);
        sounds->AddComponent<SoundManager>()->clips = SoundManager::BankTable();
        sounds->SetActive(true);

        platform::GameObject* b = platform::GameObject::Create("Ball");
        b->tag = Tags::BALL;
        // Ball and golfer wait far from the pane, whose break zone reaches only 0.5 to either
        // side, so the settling frames cannot break it.
        b->transform()->SetPosition({-30.0f, 0.0f, 0.0f});
        body = b->AddComponent<platform::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetDrag(0.0f);
        b->AddComponent<platform::CircleCollider2D>()->SetRadius(0.08f);
        auto* rurev = platform::GameObject::Create("Golfer")->AddComponent<RecordingRurev>();
        golfer = rurev->transform();
        golfer->SetPosition({-20.0f, 0.5f, 0.0f});

        platform::GameObject* go = platform::GameObject::Create("Glass");
        go->SetActive(false);
        // The trigger reaches 0.3 from the centre and the solid pane 0.05. With its radius of
        // 0.08, a ball touches the trigger at 0.38 and the pane only at 0.13.
        mechtest::TriggerBox(go, {0.6f, 2.0f});
        platform::GameObject* solid = platform::GameObject::Create("Pane");
        solid->transform()->SetParent(go->transform(), false);
        auto* pane = solid->AddComponent<platform::BoxCollider2D>();
        pane->SetSize({0.1f, 2.0f});
        pane->SetBounciness(0.5f);
        platform::GameObject* zone = platform::GameObject::Create("BreakZone");
        zone->transform()->SetParent(go->transform(), false);
        glass = go->AddComponent<GlassController>();
        glass->glassCollider = pane;
        glass->breakZone = mechtest::TriggerBox(zone, {1.0f, 2.0f});
        go->SetActive(true);
        // The listener captures this, so a Pane must stay where it was built and not be copied or
        // moved.
        glass->glassBroken.Add([this] { ++announced; });
        Frames(2);
    }
    void Hit(float vx) {
        // The ball starts 0.6 out on the side it comes from, clear of trigger and zone. Twenty
        // frames are a third of a second, so at speed 5 an unhindered ball covers about 1.67 units
        // and ends near x = 1.07, well past the pane.
        body->transform()->SetPosition({vx > 0.0f ? -0.6f : 0.6f, 0.0f, 0.0f});
        body->SetVelocity({vx, 0.0f});
        Frames(20);
    }
    std::string LastSound() const {
        auto* source = glass->GetComponent<platform::AudioSource>();
        return source && source->clip() ? source->clip()->name() : "";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kGlassFrame);
    }
};

}  // namespace

TEST(GlassController, BreaksAboveFiveAndBouncesTheBallOtherwise) {
    struct Case {
        float speed;
        // The limit is strict and ignores direction: exactly 5 bounces from either side, 5.01
        // breaks.
        bool breaks;
        bool ballComesBack;
    } cases[] = {{5.0f, false, true}, {5.01f, true, false}, {-5.0f, false, true}, {-5.01f, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "hit at " << k.speed);
        // A new pane for each case keeps a break or an announcement from leaking into the next.
        Pane p;
        p.Hit(k.speed);
        EXPECT_EQ(p.glass->broken, k.breaks);
        EXPECT_EQ(p.announced, k.breaks ? 1 : 0);
        EXPECT_EQ(p.LastSound(), k.breaks ? "WindowShatter" : "WindowHitBounce");
        // Coming back means ending on the starting side: a ball hit at 5 must finish at negative
        // x, one hit at -5 at positive x.
        const float x = p.body->transform()->position().x;
        EXPECT_EQ(k.speed > 0.0f ? x < 0.0f : x > 0.0f, k.ballComesBack) << "ball at " << x;
    }
}

TEST(GlassController, TheGolferWalkingIntoTheGlassBreaksItOnceAndARestartMakesItWhole) {
    Pane p;
    p.golfer->SetPosition({-0.3f, 0.5f, 0.0f});
    p.Frames(2);
    EXPECT_TRUE(p.glass->broken);
    // He crosses to the other face but is still inside the 1.0 wide zone, so a second announcement
    // here would mean that broken glass can break again.
    p.golfer->SetPosition({0.3f, 0.5f, 0.0f});
    p.Frames(2);
    EXPECT_EQ(p.announced, 1);
    // He leaves before the reset, as the restored glass would otherwise have him standing in its
    // break zone.
    p.golfer->SetPosition({-20.0f, 0.5f, 0.0f});
    p.glass->ResetState();
    EXPECT_FALSE(p.glass->broken);
    // A speed of 4 is below the limit, so the single bounce shows that the pane is solid again.
    p.Hit(4.0f);
    EXPECT_FALSE(p.glass->broken);
    EXPECT_EQ(p.glass->bounces(), 1);
}
