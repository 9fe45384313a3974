/*
 * Checks alpha fades on an image by counting frames. The expected values rest on 60 frames to a
 * second, and a frame is added where a fade must have ended, so rounding cannot leave it
 * unfinished. The tests cover a full fade, one replaced midway, immediate changes and a paused
 * game.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/engine/Time.h"

using namespace platform;
using namespace uitest;

namespace {

class GraphicFadeTest : public ::testing::Test, public UiFixture {
public:
    void SetUp() override { image = MakeImage(MakeCanvas(), "star", {0, 0}, {10, 10}); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    UIImage* image = nullptr;
};

TEST_F(GraphicFadeTest, AFadeRunsOverItsDurationAndLeavesTheColourAlone) {
    image->color = Color(1, 0, 0, 0.75f);
    image->CrossFadeAlpha(0.0f, 1.0f, false);
    EXPECT_TRUE(image->isFading());
    // 30 of 60 frames leave the alpha near 0.5, while the colour keeps its own 0.75.
    Frames(30);
    EXPECT_NEAR(image->GetAlpha(), 0.5f, 0.02f);
    EXPECT_EQ(image->color, Color(1, 0, 0, 0.75f));
    Frames(31);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.0f);
    EXPECT_FALSE(image->isFading());
}

TEST_F(GraphicFadeTest, ANewFadeReplacesTheRunningOne) {
    image->CrossFadeAlpha(0.0f, 1.0f, false);
    Frames(30);
    float mid = image->GetAlpha();
    image->CrossFadeAlpha(1.0f, 0.2f, false);
    // 0.2 seconds is 12 frames, so 13 are past the end.
    Frames(13);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 1.0f);
    // The first fade does not come back.
    Frames(60);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 1.0f);
    EXPECT_GT(mid, 0.4f);
}

TEST_F(GraphicFadeTest, ZeroDurationAndInactiveObjectsSetTheAlphaAtOnce) {
    image->CrossFadeAlpha(0.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.0f);
    image->gameObject()->SetActive(false);
    // Despite the two seconds asked for, an inactive object takes the final alpha without running
    // a frame.
    image->CrossFadeAlpha(1.0f, 2.0f, false);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 1.0f);
    EXPECT_FALSE(image->isFading());
}

TEST_F(GraphicFadeTest, IgnoringTimeScaleFadesThroughAPause) {
    Time::SetTimeScale(0.0f);
    image->CrossFadeAlpha(0.0f, 0.5f, true);
    UIImage* other = MakeImage(image->canvas(), "other", {0, 0}, {10, 10});
    other->CrossFadeAlpha(0.0f, 0.5f, false);
    Frames(31);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(other->GetAlpha(), 1.0f);
    // The time scale is set by a static call, not on the fixture, so the test puts it back.
    Time::SetTimeScale(1.0f);
}

}  // namespace
