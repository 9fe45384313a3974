#include <algorithm>

#include "CameraFixture.h"

using namespace camera_test;

namespace {

constexpr float kRaised = CameraController::firstBottomRatioContant + CameraController::jumpFixHeight;

// A camera far from the level's edges, so that no clamp gets in the way.
CameraFixture::Options OpenLevel() {
    CameraFixture::Options o;
    o.lowerLeft = {-500, -500};
    o.upperRight = {500, 500};
    o.cameraAt = {0, 0, -20};
    o.ballAt = {0, 0, 0};
    return o;
}

}  // namespace

TEST(CameraFollow, TheShotLocksTheCameraAndRaisesTheBottomLineOnce) {
    CameraFixture f(OpenLevel());
    EXPECT_EQ(f.controller->currentState, State::FREE);
    f.controller->firstZoneActive = true;
    f.controller->shouldResetGoneUp = true;
    f.Shoot();
    EXPECT_EQ(f.controller->currentState, State::LOCKED);
    EXPECT_FALSE(f.controller->firstZoneActive);
    EXPECT_FALSE(f.controller->shouldResetGoneUp);
    EXPECT_EQ(f.controller->firstBottomRatio, kRaised);
    f.Shoot();  // a second shot before the line came down leaves it up
    EXPECT_EQ(f.controller->firstBottomRatio, kRaised);
}

TEST(CameraFollow, AfterAShotTheBallMayRoamBetweenTheBordersUntilItHasBeenInTheInnerZone) {
    CameraFixture f(OpenLevel());
    f.Shoot();
    // Between the inner and the outer borders, on every side.
    const Vector2 roaming[] = {{0.9f, 0.5f}, {0.1f, 0.5f}, {0.5f, 0.85f}, {0.5f, 0.22f}, {0.1f, 0.85f}};
    for (Vector2 p : roaming) {
        f.PutBallOnScreen(p.x, p.y);
        Vector3 before = f.CameraPosition();
        f.Step();
        EXPECT_EQ(f.CameraPosition(), before) << p.x << ", " << p.y;
        EXPECT_FALSE(f.controller->firstZoneActive);
    }

    f.PutBallOnScreen(0.5f, 0.5f);  // inside the inner zone once
    Vector3 before = f.CameraPosition();
    f.Step();
    EXPECT_TRUE(f.controller->firstZoneActive);
    EXPECT_EQ(f.CameraPosition(), before);

    // From now on the camera eases the ball back: the deeper it went beyond
    // the inner line, the harder (soft offset = -(s - 0.8)² / 0.15 of the screen).
    for (float sx : {0.82f, 0.85f, 0.9f, 0.94f}) {
        f.PutBallOnScreen(sx, 0.5f);
        f.Step();
        float expected = sx - (sx - 0.8f) * (sx - 0.8f) / 0.15f;
        EXPECT_NEAR(f.BallOnScreen().x, expected, 1e-4f) << sx;
        EXPECT_LT(f.BallOnScreen().x, sx);
        EXPECT_NEAR(f.BallOnScreen().y, 0.5f, 1e-4f);
    }
    // Vertical easing towards the top line and towards the raised bottom line.
    f.PutBallOnScreen(0.5f, 0.85f);
    f.Step();
    EXPECT_NEAR(f.BallOnScreen().y, 0.85f - 0.05f * 0.05f / 0.1f, 1e-4f);
    f.PutBallOnScreen(0.5f, 0.25f);
    f.Step();
    EXPECT_NEAR(f.BallOnScreen().y, 0.25f + 0.05f * 0.05f / (kRaised - 0.2f), 1e-4f);
}

TEST(CameraFollow, ABallBeyondAnOuterBorderIsPinnedToIt) {
    struct Case {
        Vector2 at, pinned;
        bool innerVisited;
    };
    const Case cases[] = {
        {{0.99f, 0.5f}, {0.95f, 0.5f}, false}, {{0.01f, 0.5f}, {0.05f, 0.5f}, false},
        {{0.5f, 0.97f}, {0.5f, 0.9f}, false},  {{0.5f, 0.1f}, {0.5f, 0.2f}, false},
        {{1.3f, 1.2f}, {0.95f, 0.9f}, false},  {{0.99f, 0.5f}, {0.95f, 0.5f}, true},
        {{0.5f, 0.05f}, {0.5f, 0.2f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.at.x << ", " << c.at.y << (c.innerVisited ? " after the zone" : ""));
        CameraFixture f(OpenLevel());
        f.Shoot();
        if (c.innerVisited) {
            f.PutBallOnScreen(0.5f, 0.5f);
            f.Step();
            ASSERT_TRUE(f.controller->firstZoneActive);
        }
        f.PutBallOnScreen(c.at.x, c.at.y);
        f.Step();
        EXPECT_NEAR(f.BallOnScreen().x, c.pinned.x, 1e-4f);
        EXPECT_NEAR(f.BallOnScreen().y, c.pinned.y, 1e-4f);
    }
}

TEST(CameraFollow, TheBottomLineOnlyEverTakesTwoValuesAndComesDownAfterTheCameraWentDown) {
    CameraFixture f(OpenLevel());
    std::vector<float> seen;
    auto at = [&](float sy) {
        f.PutBallOnScreen(0.5f, sy);
        f.Step();
        seen.push_back(f.controller->firstBottomRatio);
    };
    f.Shoot();
    at(0.5f);  // inside the zone, the camera has not gone down yet: stays up
    EXPECT_EQ(f.controller->firstBottomRatio, kRaised);
    at(0.27f);  // under the raised line: the camera goes down
    EXPECT_TRUE(f.controller->shouldResetGoneUp);
    EXPECT_EQ(f.controller->firstBottomRatio, kRaised);
    at(0.5f);  // at rest vertically: the line comes down
    EXPECT_EQ(f.controller->firstBottomRatio, CameraController::firstBottomRatioContant);
    Vector3 before = f.CameraPosition();
    at(0.27f);  // above the resting line now: no move
    EXPECT_EQ(f.CameraPosition(), before);

    // Many strokes of ups and downs: never a third value.
    for (int stroke = 0; stroke < 40; ++stroke) {
        f.Shoot();
        for (float sy : {0.6f, 0.24f, 0.21f, 0.5f, 0.95f, 0.5f, 0.1f, 0.4f}) at(sy);
    }
    for (float b : seen) EXPECT_TRUE(b == CameraController::firstBottomRatioContant || b == kRaised) << b;
    EXPECT_NE(std::find(seen.begin(), seen.end(), kRaised), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), CameraController::firstBottomRatioContant), seen.end());
}

TEST(CameraFollow, OnlyALockedCameraFollowsAndTheClampStillHolds) {
    CameraFixture f;  // level (0, 0)..(100, 30)
    f.PutBallOnScreen(0.99f, 0.5f);
    Vector3 before = f.CameraPosition();
    f.Step(5);
    EXPECT_EQ(f.CameraPosition(), before);  // FREE: no follow

    f.Shoot();
    f.PlaceBall({99.5f, 15.0f, 0.0f});  // at the level's right edge
    f.Step();
    const float w = f.controller->GetHorizontalCameraWidth();
    EXPECT_FLOAT_EQ(f.CameraPosition().x, 100.0f - w);  // the view stops at the edge
    EXPECT_FLOAT_EQ(f.controller->GetRightCameraLimitX(), 100.0f);
    EXPECT_GT(f.BallOnScreen().x, 0.95f);

    // A drag while locked moves the view, and the next step takes over again.
    f.PlaceBall({50.0f, 15.0f, 0.0f});
    f.PlaceCamera({50.0f, 15.0f, -20.0f});
    f.Step();
    f.controller->HandleSingleFingerInput({-400, 0});
    EXPECT_LT(f.BallOnScreen().x, 0.2f);
    f.Step();
    EXPECT_EQ(f.controller->currentState, State::LOCKED);
    EXPECT_GT(f.BallOnScreen().x, 0.05f);
}
