#include <gtest/gtest.h>

#include "HoleFixture.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

using platform::RigidbodyType2D;
using platform::Vector3;

TEST(TheBall, AQuietTouchingBallStopsAfterAQuarterSecondUnlessItSpinsForward) {
    struct Case {
        float spin;  // degrees per second, held every frame
        bool stops;
    };
    const Case cases[] = {{0.0f, true}, {129.0f, true}, {131.0f, false}, {-1000.0f, true}, {-20000.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        HoleFixture f;
        f.ballCollider->SetFriction(0.0f);  // the spin must not turn into rolling
        f.body->SetAngularDrag(0.0f);
        f.Frames(2);
        f.TapAt({1.0f, 0.1f, 0.0f});
        uint64_t strikeStep = f.physics->stepCount();
        int frames = 0;
        float quietSeconds = 0.0f;  // frames rendered since the push could act
        while (f.stops == 0 && frames < 90) {
            f.body->SetAngularVelocity(c.spin);
            f.engine.Frame(HoleFixture::kFrame);
            ++frames;
            if (f.physics->stepCount() > strikeStep)
                quietSeconds += HoleFixture::kFrame;
        }
        EXPECT_EQ(f.stops == 1, c.stops);
        if (c.stops) {
            EXPECT_GE(quietSeconds, 0.25f - 0.001f);
            EXPECT_LE(quietSeconds, 0.25f + 2 * HoleFixture::kFrame);
            EXPECT_TRUE(f.ball->isStationary());
            EXPECT_TRUE(f.body->isKinematic());
            EXPECT_FALSE(f.sound->collisionSoundEnabled());
            EXPECT_LE(f.ball->stillToSleep, 0.0f);
        } else {
            EXPECT_TRUE(f.ball->isMoving());
            EXPECT_FLOAT_EQ(f.ball->stillToSleep, TheBall::QUIET_TIME);
        }
    }
}

TEST(TheBall, AStruckBallIsNotJudgedBeforeThePushHasActed) {
    HoleFixture f;
    f.Frames(2);
    f.TapAt({1.0f, 0.1f, 0.0f});
    ASSERT_TRUE(f.RunUntilStopped());
    ASSERT_LE(f.ball->stillToSleep, 0.0f);  // quiet and touching: only the push tells it apart

    f.ball->executeShot({0.3f, 0.0f});
    EXPECT_TRUE(f.sound->collisionSoundEnabled());
    EXPECT_EQ(f.body->bodyType(), RigidbodyType2D::Dynamic);
    uint64_t steps = f.physics->stepCount();
    f.engine.Frame(0.0f);  // a rendered frame without a physics step
    ASSERT_EQ(f.physics->stepCount(), steps);
    EXPECT_EQ(f.stops, 1);
    EXPECT_TRUE(f.ball->isMoving());

    f.Frames(5);
    EXPECT_EQ(f.stops, 1);
    EXPECT_GT(f.BallPosition().x, 1.05f);
    ASSERT_TRUE(f.RunUntilStopped());
    EXPECT_GT(f.BallPosition().x, 1.5f);
}

TEST(TheBall, AResetInFlightFreezesTheBallWithoutAStopAndMarksNeverOutliveAShot) {
    HoleFixture f;
    f.Frames(2);
    f.ball->executeShot({0.5f, 0.5f});
    f.ball->SetLuckyShot();
    f.ball->SetUnLuckyShot();
    f.Frames(10);
    ASSERT_GT(f.BallPosition().y, 0.5f);

    f.ball->resetToLast();
    f.Frames(60);
    EXPECT_EQ(f.stops, 0);
    EXPECT_TRUE(f.ball->isStationary());
    EXPECT_TRUE(f.body->isKinematic());
    EXPECT_TRUE(HoleFixture::Near(f.BallPosition(), HoleFixture::kTee));

    // Stopping a ball that is not moving does nothing.
    f.ball->StopBallWhileMoving();
    f.ball->ActiveWaiting();
    f.ball->StopBallWhileMoving();
    EXPECT_EQ(f.stops, 0);
    EXPECT_EQ(f.ball->currentState, TheBall::State::ACTIVE_WAITING);

    f.ball->executeShot({0.1f, 0.1f});
    EXPECT_FALSE(f.ball->isLuckyShot);
    EXPECT_FALSE(f.ball->isUnLuckyShot);
    EXPECT_TRUE(HoleFixture::Near(f.ball->GetLastPosition(), HoleFixture::kTee));
}

// Hiding the ball hides everything drawn for it: its picture, the halo
// around it and the glow; showing brings them all back.
TEST(TheBall, HidingTakesThePictureTheHaloAndTheGlow) {
    HoleFixture f;
    platform::GameObject* ballObject = f.ball->gameObject();
    auto* picture = ballObject->AddComponent<platform::SpriteRenderer>();
    platform::GameObject* halo = platform::GameObject::Create("Halo");
    halo->transform()->SetParent(ballObject->transform());
    std::vector<platform::SpriteRenderer*> rings;
    for (const char* name : {"Outer", "Inner"}) {
        platform::GameObject* ring = platform::GameObject::Create(name);
        ring->transform()->SetParent(halo->transform());
        rings.push_back(ring->AddComponent<platform::SpriteRenderer>());
    }
    platform::GameObject* glow = platform::GameObject::Create("Glow");
    glow->transform()->SetParent(ballObject->transform());
    f.ball->glow = glow->AddComponent<platform::ParticleSystem>();
    f.Frames(1);
    ASSERT_EQ(f.ball->image.get(), picture);

    f.ball->HideBall();
    EXPECT_FALSE(f.ball->enabled());
    EXPECT_FALSE(picture->enabled());
    EXPECT_FALSE(f.ball->glow->enabled());
    for (auto* ring : rings) EXPECT_FALSE(ring->enabled());

    f.ball->ShowBall();
    EXPECT_TRUE(f.ball->enabled());
    EXPECT_TRUE(picture->enabled());
    EXPECT_TRUE(f.ball->glow->enabled());
    for (auto* ring : rings) EXPECT_TRUE(ring->enabled());
}

// Quiet means at most 0.25 units/s: a ball crawling just below that while
// touching stops after the quiet time, just above it never does.
TEST(TheBall, TheQuietSpeedLimitIsAQuarterUnitASecond) {
    struct Case {
        float speed;
        bool stops;
    };
    for (const Case& c : {Case{0.0f, true}, Case{0.24f, true}, Case{0.26f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.speed);
        HoleFixture f;
        f.ballCollider->SetFriction(0.0f);
        f.body->SetDrag(0.0f);
        f.Frames(2);
        f.TapAt({1.0f, 0.1f, 0.0f});
        for (int i = 0; i < 60 && f.stops == 0; ++i) {
            f.body->SetVelocity({c.speed, 0.0f});
            f.body->SetAngularVelocity(0.0f);
            f.engine.Frame(HoleFixture::kFrame);
        }
        EXPECT_EQ(f.stops == 1, c.stops);
        EXPECT_EQ(f.ball->isMoving(), !c.stops);
    }
}

// A creature's push and a mechanism's release set the ball moving from a new
// place (or hand back a ball it held under physics); none is judged before a
// physics step has acted on the released ball, and none is a shot.
TEST(TheBall, PushesFromANewPlaceWaitOneStepAndAreNoShot) {
    enum class Release { HitBallRandom, ContinueMotionFrom, ContinueMotion };
    struct Case {
        const char* name;
        Release release;
    };
    for (const Case& c : {Case{"HitBallRandom", Release::HitBallRandom},
                          Case{"ContinueMotionFrom", Release::ContinueMotionFrom},
                          Case{"ActiveWaiting then ContinueMotion", Release::ContinueMotion}}) {
        const bool random = c.release == Release::HitBallRandom;
        SCOPED_TRACE(c.name);
        HoleFixture f;
        int shots = 0;
        f.ball->onShotCallback.Add([&] { ++shots; });
        f.Frames(2);
        f.TapAt({1.0f, 0.1f, 0.0f});
        ASSERT_TRUE(f.RunUntilStopped());
        const Vector3 struckAt = f.ball->GetLastPosition();
        shots = 0;
        ASSERT_LE(f.ball->stillToSleep, 0.0f);  // quiet and touching: only the step delay holds it

        const Vector3 from{10.0f, 0.1f, 0.0f};  // resting on the ground
        if (random) {
            f.ball->FORCE_MULTIPLAYER = 100;  // a short hop that stays on the course
            f.ball->HitBallRandom({from.x, from.y});
        } else if (c.release == Release::ContinueMotionFrom) {
            f.ball->ContinueMotionFrom(from);
        } else {
            f.ball->setPosition(from);
            f.ball->ActiveWaiting();
            f.ball->ContinueMotion();
        }
        EXPECT_TRUE(f.ball->isMoving());
        EXPECT_TRUE(f.sound->collisionSoundEnabled());
        EXPECT_EQ(f.body->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_TRUE(HoleFixture::Near(f.BallPosition(), from));
        uint64_t steps = f.physics->stepCount();
        f.engine.Frame(0.0f);  // a rendered frame without a physics step
        ASSERT_EQ(f.physics->stepCount(), steps);
        EXPECT_EQ(f.stops, 1);
        EXPECT_TRUE(f.ball->isMoving());

        if (random) {
            f.Frames(3);
            EXPECT_EQ(f.stops, 1);
            EXPECT_GT(f.BallPosition().x, from.x + 0.02f);  // pushed up and to the right
            EXPECT_GT(f.BallPosition().y, from.y + 0.02f);
            ASSERT_TRUE(f.RunUntilStopped());
        } else {
            // Nothing pushes it and the quiet time is still spent: once a step
            // has acted the resting ball is judged stopped at once.
            for (int i = 0; i < 5 && f.physics->stepCount() == steps; ++i) {
                EXPECT_EQ(f.stops, 1);
                f.Frames(1);
            }
            ASSERT_GT(f.physics->stepCount(), steps);
            EXPECT_EQ(f.stops, 2);
        }
        EXPECT_EQ(shots, 0);
        EXPECT_TRUE(HoleFixture::Near(f.ball->GetLastPosition(), struckAt));
    }
}
