#include <gtest/gtest.h>

#include "MechanismFixture.h"
#include "mechanisms/MoovingStepsController.h"
#include "mechanisms/SimpleMoovinSteps.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

using platform::Vector3;
using States = SceneController::ControllerStates;

namespace {

const Vector3 kStripAt{14.0f, 2.0f, 0.0f};
constexpr float kWidth = 0.5f;

platform::SpriteMask* MaskWithPoint(const std::string& name, Vector3 at) {
    platform::GameObject* go = platform::GameObject::Create(name);
    go->transform()->SetPosition(at);
    platform::GameObject* point = platform::GameObject::Create(name + "Point");
    point->transform()->SetParent(go->transform(), false);
    return go->AddComponent<platform::SpriteMask>();
}

// A strip of 2/3/2 steps (each with its tread) in the air east of the cup;
// its trigger covers the strip, the golfer rides along from `rideArea`.
SimpleMoovinSteps* MakeStrip(platform::Vector2 rideCentre) {
    platform::GameObject* prefab = platform::GameObject::Create("StripStep");
    auto* sprite = prefab->AddComponent<platform::SpriteRenderer>();
    auto* tread = prefab->AddComponent<platform::EdgeCollider2D>();
    tread->SetPoints({{0.0f, 0.0f}, {kWidth, 0.0f}});

    platform::GameObject* go = platform::GameObject::Create("Strip");
    go->transform()->SetPosition(kStripAt);
    auto* strip = go->AddComponent<SimpleMoovinSteps>();
    strip->stepPrefab = sprite;
    strip->startCount = 2;
    strip->middleCount = 3;
    strip->endCount = 2;
    strip->stepWidth = kWidth;
    strip->stepVerticalMove = 0.25f;
    strip->speed = 0.5f;
    strip->maskStart = MaskWithPoint("StripStart", kStripAt);
    strip->maskEnd = MaskWithPoint("StripEnd", kStripAt);
    // On the strip's own object: its trigger messages settle a rolling ball.
    strip->triggerCollider = mechtest::TriggerBox(go, {3.5f, 2.0f});
    strip->triggerCollider->SetOffset({1.75f, 0.5f});
    platform::GameObject* ride = platform::GameObject::Create("StripRide");
    ride->transform()->SetPosition({rideCentre.x, rideCentre.y, 0.0f});
    strip->rurevShouldRideCollider = mechtest::TriggerBox(ride, {1.0f, 1.0f});
    return strip;
}

struct StripFixture {
    SimpleMoovinSteps* strip = nullptr;
    HoleFixture f;
    explicit StripFixture(platform::Vector2 rideCentre)
        : f([this, rideCentre](HoleFixture&) { strip = MakeStrip(rideCentre); }) {}

    // The ball dropped on the second step comes to rest there and is taken.
    void DropOnStrip() {
        f.Frames(2);
        f.TapAt(kStripAt + Vector3{0.75f, 0.3f, 0.0f});
        ASSERT_TRUE(f.RunUntilStopped());
        ASSERT_EQ(f.hole->controlState, States::PAUSEDMOOVING);
        ASSERT_TRUE(strip->carryingTheBall());
    }
    float EndX() const { return strip->maskEnd->transform()->GetChild(0)->position().x; }
};

}  // namespace

TEST(SimpleMoovinSteps, ABallAloneIsCarriedToTheEndAndReleased) {
    StripFixture s({0.0f, -5.0f});  // the golfer stands elsewhere
    s.DropOnStrip();
    EXPECT_FALSE(s.strip->golferTravels());
    int frames = 0;
    while (s.strip->carryingTheBall() && frames++ < 60 * 20) s.f.Frames(1);
    EXPECT_FALSE(s.strip->carryingTheBall());
    EXPECT_GT(s.f.BallPosition().x, s.EndX());
    EXPECT_GT(s.f.BallPosition().y, kStripAt.y + 0.7f);  // up the slope
    EXPECT_EQ(s.f.hole->controlState, States::BALLMOOVING);
}

TEST(SimpleMoovinSteps, WithTheGolferTheBallWaitsForHimAtTheEnd) {
    StripFixture s({-0.5f, 0.5f});  // where the golfer stands at the start
    s.DropOnStrip();
    EXPECT_TRUE(s.strip->golferTravels());
    int frames = 0;
    while (s.strip->carryingTheBall() && frames++ < 60 * 20) s.f.Frames(1);
    // The ball is over the top but still held while the golfer rides.
    EXPECT_FALSE(s.f.ball->isMoving());
    EXPECT_EQ(s.f.hole->controlState, States::PAUSEDMOOVING);
    EXPECT_EQ(s.f.golfer->rurevState, RurevController::RurevStates::IN_TRANSPORT);
    frames = 0;
    while (s.strip->golferTravels() && frames++ < 60 * 20) s.f.Frames(1);
    EXPECT_FALSE(s.strip->golferTravels());
    EXPECT_NEAR(s.f.golfer->transform()->position().x, s.EndX(), 1e-4f);
    EXPECT_EQ(s.f.golfer->rurevState, RurevController::RurevStates::IDLE);
    // Released where it waited: the hole judges the ball again and the
    // stroke ends there.
    s.f.Frames(30);
    EXPECT_EQ(s.f.hole->controlState, States::IDLE);
    EXPECT_EQ(s.f.hole->numberOfStrikes, 1);
    EXPECT_GT(s.f.BallPosition().x, s.EndX() - 0.1f);
}

TEST(SimpleMoovinSteps, ABallStillRollingAfterFourSecondsIsCarried) {
    StripFixture s({0.0f, -5.0f});
    s.f.Frames(2);
    s.f.TapAt(kStripAt + Vector3{0.75f, 0.3f, 0.0f});
    // Keep the ball rolling to and fro on the first steps, never quiet.
    int frames = 0;
    while (!s.strip->carryingTheBall() && frames < 60 * 6) {
        if (s.f.ball->isMoving())
            s.f.body->SetVelocity({(frames / 30) % 2 == 0 ? 0.8f : -0.8f, 0.0f});
        s.f.Frames(1);
        ++frames;
    }
    EXPECT_TRUE(s.strip->carryingTheBall());
    EXPECT_GE(frames, 60 * 4 - 10);
    EXPECT_EQ(s.f.hole->controlState, States::PAUSEDMOOVING);
}
