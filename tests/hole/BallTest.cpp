#include <gtest/gtest.h>

#include "HoleFixture.h"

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
