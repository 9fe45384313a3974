// Which swing a shot gets, and the shot vector made from the pull.
#include "GolferFixture.h"

using namespace golfer_test;
using Swing = RurevController::Swing;

TEST(SwingChoice, PowerAngleAndLieDecideTheSwing) {
    struct Case {
        float power, angle;
        bool sand;
        Swing swing;
    };
    const Case cases[] = {
        // Strong above 1.44, whatever the angle; exactly 1.44 is not strong.
        {1.8f, 45.0f, false, Swing::Strong},
        {1.45f, 10.0f, false, Swing::Strong},
        {1.44f, 90.0f, false, Swing::Medium},
        {1.44f, 10.0f, false, Swing::Low},
        // Medium above 0.9 between 30° and 150° (both ends included), low outside.
        {1.0f, 30.0f, false, Swing::Medium},
        {1.0f, 150.0f, false, Swing::Medium},
        {1.0f, 29.9f, false, Swing::Low},
        {1.0f, 150.1f, false, Swing::Low},
        {1.0f, 0.0f, false, Swing::Low},
        {1.0f, 180.0f, false, Swing::Low},
        // Exactly 0.9 is a chip (steep) or low (flat).
        {0.9f, 60.0f, false, Swing::Chip},
        {0.9f, 20.0f, false, Swing::Low},
        {0.6f, 30.0f, false, Swing::Chip},
        {0.6f, 29.9f, false, Swing::Low},
        // Exactly 0.54 and below is a put at any angle.
        {0.54f, 60.0f, false, Swing::Put},
        {0.54f, 5.0f, false, Swing::Put},
        {0.0f, 0.0f, false, Swing::Put},
        // From sand every shot is the sand swing.
        {0.1f, 60.0f, true, Swing::Sand},
        {1.08f, 10.0f, true, Swing::Sand},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RurevController::ChooseSwing(c.power, c.angle, c.sand), c.swing)
            << c.power << " at " << c.angle << (c.sand ? " from sand" : "");
}

TEST(SwingChoice, TheReleasePlaysTheChosenSwingWithItsSound) {
    struct Case {
        Vector2 pull;
        bool sand;
        const char* clip;
        const char* soundClip;  // on the primary source, nullptr: none
        float soundDelay;
    };
    const Case cases[] = {
        {Pull(1.7f, 45.0f), false, "swing_strong", "RurevBallSwingStrong", 0.6f},
        {Pull(1.2f, 60.0f), false, "swing_medium", "RurevBallSwingPut", 0.9f},
        {Pull(1.2f, 10.0f), false, "swing_low", "RurevBallSwingPut", 1.3f},
        {Pull(0.7f, 120.0f), false, "swing_chip", "RurevBallSwingPut", 0.75f},
        {Pull(0.3f, 45.0f), false, "swing_put", nullptr, 0.0f},
        {Pull(0.3f, 45.0f), true, "swing_sand", "RurevBallSwingStrong", 0.6f},
    };
    for (const Case& c : cases) {
        GolferFixture f;
        if (c.sand)
            f.ball->setSurface(SurfaceType::Sand);
        f.Shoot(c.pull);
        EXPECT_EQ(f.Clip(), c.clip);
        EXPECT_EQ(f.anim->animState, AnimState::SWING);
        EXPECT_EQ(f.golfer->rurevState, States::SHOT_IN_PROGRESS);
        platform::AudioSource* primary = f.primary();
        if (!c.soundClip) {
            EXPECT_FALSE(primary->isPlaying()) << c.clip;
            continue;
        }
        ASSERT_TRUE(primary->clip()) << c.clip;
        EXPECT_EQ(primary->clip()->name(), c.soundClip);
        // Waiting for its delay: pending but silent, then heard.
        f.Seconds(c.soundDelay - 0.05f);
        EXPECT_TRUE(primary->isPlaying()) << c.clip;
        EXPECT_EQ(primary->time(), 0.0f) << c.clip;
        f.Seconds(0.1f);
        EXPECT_GT(primary->time(), 0.0f) << c.clip;
    }
}

TEST(ShotVector, PullsBecomeCappedUpwardVectors) {
    GolferFixture f;
    RurevController& g = *f.golfer;

    // A pull within full power passes unchanged and never wobbles.
    Vector2 v = g.CalculateCurrentShotVector({0.6f, 0.8f}, false);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    EXPECT_EQ(g.randomAngle, RurevController::MIN_RANDOM_ANGLE);

    // Downward pulls give horizontal shots.
    v = g.CalculateCurrentShotVector({1.0f, -0.5f}, false);
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 0.0f);
    v = g.CalculateCurrentShotVector({-0.4f, -2.0f}, true);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_LT(v.x, 0.0f);
}

TEST(ShotVector, AnOverPullGainsFivePercentAndAGrowingWobble) {
    GolferFixture f;
    RurevController& g = *f.golfer;
    const Vector2 overPull{0.0f, 3.0f};

    // Released in its first over-pulled frame: the amplitude is still 0, the bonus is there.
    g.alpha = 0.9f;
    Vector2 v = g.CalculateCurrentShotVector(overPull, true);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.8f * 1.05f, 1e-5f);
    EXPECT_NEAR(g.randomAngle, kFrame, 1e-6f);  // frame duration of the last engine frame

    // Aiming frames do not get the bonus; the direction follows the wobble
    // phase within the amplitude before this frame's increment.
    const float amplitude = g.randomAngle;
    g.alpha = 1.0f;
    v = g.CalculateCurrentShotVector(overPull, false);
    EXPECT_NEAR(v.magnitude(), 1.8f, 1e-5f);
    EXPECT_NEAR(RurevController::ShotAngle(v), 90.0f + amplitude, 1e-3f);

    // The release widens it fourfold; after a second of over-pulling it stays at 1°.
    for (int i = 0; i < 90; ++i) g.CalculateCurrentShotVector(overPull, false);
    EXPECT_EQ(g.randomAngle, RurevController::MAX_RANDOM_ANGLE);
    g.alpha = 0.0f;
    v = g.CalculateCurrentShotVector(overPull, true);
    EXPECT_NEAR(RurevController::ShotAngle(v), 90.0f - 4.0f, 1e-3f);
    EXPECT_NEAR(v.magnitude(), 1.89f, 1e-5f);

    // Coming back within full power resets the amplitude.
    g.CalculateCurrentShotVector({0.0f, 1.0f}, false);
    EXPECT_EQ(g.randomAngle, RurevController::MIN_RANDOM_ANGLE);
}

TEST(ShotVector, SandCapsThePull) {
    GolferFixture f;
    f.golfer->SAND_FORCE_RATIO = 0.5f;
    f.ball->setSurface(SurfaceType::Sand);
    EXPECT_FLOAT_EQ(f.golfer->GetCurrentMaxMagnitude(), 0.9f);
    Vector2 v = f.golfer->CalculateCurrentShotVector(Pull(1.5f, 60.0f), false);
    EXPECT_NEAR(v.magnitude(), 0.9f, 1e-5f);
    // The over-pull bonus comes on top of the sand cap, as on grass.
    f.golfer->alpha = 0.5f;
    v = f.golfer->CalculateCurrentShotVector(Pull(1.5f, 60.0f), true);
    EXPECT_NEAR(v.magnitude(), 0.9f * 1.05f, 1e-5f);
    // A pull under the sand cap is not touched.
    v = f.golfer->CalculateCurrentShotVector(Pull(0.8f, 60.0f), false);
    EXPECT_NEAR(v.magnitude(), 0.8f, 1e-5f);

    f.ball->setSurface(SurfaceType::Normal);
    EXPECT_FLOAT_EQ(f.golfer->GetCurrentMaxMagnitude(), 1.8f);
}

TEST(ShotVector, TheWobblePhaseRunsBetweenZeroAndOneWhileAiming) {
    GolferFixture f;
    f.TakeStance();
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 30; ++i) {
        f.Frames(1);
        lo = std::min(lo, f.golfer->alpha);
        hi = std::max(hi, f.golfer->alpha);
    }
    // 25 per second at 60 frames: steps of about 0.42, turning at both ends.
    EXPECT_LT(lo, 0.0f + 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_GE(lo, -0.42f);
    EXPECT_LE(hi, 1.42f);
    // Outside the shot it stands still.
    f.golfer->OnTouchCancel(nullptr);
    const float frozen = f.golfer->alpha;
    f.Frames(3);
    EXPECT_EQ(f.golfer->alpha, frozen);
}
