// A scene without a ball (the ending): the camera still runs its scripted
// moves and resets, and nothing of it reaches for the ball.
#include "CameraFixture.h"

using namespace camera_test;

TEST(CameraWithoutBall, ResetsAndGlidesWithoutTheBallJump) {
    CameraFixture::Options o;
    o.withBall = false;
    CameraFixture f(o);
    EXPECT_FALSE(f.controller->ball);

    // A glide under way is stopped by the reset, which leaves the view where it is.
    bool arrived = false;
    f.controller->GoToCenterCinematicView({60.0f, 15.0f, 0.0f}, -25.0f, 2.0f, [&] { arrived = true; });
    f.Frames(30);
    const Vector3 midway = f.CameraPosition();
    ASSERT_GT(midway.x, 30.0f);
    f.controller->currentState = State::LOCKED;
    f.controller->ResetCameraState();
    EXPECT_EQ(f.controller->currentState, State::FREE);
    EXPECT_TRUE(CameraFixture::Near(f.CameraPosition(), midway));
    f.Seconds(3.0f);
    EXPECT_FALSE(arrived);
    EXPECT_TRUE(CameraFixture::Near(f.CameraPosition(), midway));

    // What the hole would ask before a shot answers at once; a stroke's end only frees the view.
    int shown = 0;
    f.controller->ShowBallForShot([&] { ++shown; });
    EXPECT_EQ(shown, 1);
    f.controller->StopFolowing();
    EXPECT_EQ(f.controller->currentState, State::FREE);
    EXPECT_TRUE(CameraFixture::Near(f.CameraPosition(), midway));

    // The ending's own moves still work.
    f.controller->CinematicShowAt({40.0f, 5.0f, 0.0f}, -25.0f);
    EXPECT_NE(f.CameraPosition().x, midway.x);
}
