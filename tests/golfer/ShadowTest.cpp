// The shadow stays on the ground while he flies and comes back where he lands.
#include "GolferFixture.h"

using namespace golfer_test;

TEST(Shadow, FadesOutWhereItIsAndBackInUnderTheGolfer) {
    GolferFixture f;
    ShadowController& s = *f.shadow;
    ASSERT_TRUE(s.attached());
    EXPECT_EQ(s.realParent.get(), f.golferObject->transform());
    EXPECT_FLOAT_EQ(s.opacity(), 1.0f);

    const Vector3 left = s.transform()->position();
    s.fadeOut();
    EXPECT_FALSE(s.attached());
    f.golferObject->transform()->SetPosition({3.0f, 2.0f, 0.0f});
    EXPECT_EQ(s.transform()->position(), left);
    f.Seconds(0.15f);
    EXPECT_NEAR(s.opacity(), 0.5f, 0.07f);
    f.Seconds(0.2f);
    EXPECT_EQ(s.opacity(), 0.0f);

    s.fadeIn({3.0f, 2.0f, 0.0f});
    EXPECT_TRUE(s.attached());
    EXPECT_EQ(s.transform()->position(), (Vector3{3.0f, 2.0f, 0.0f}));
    EXPECT_EQ(s.transform()->localPosition(), (Vector3{0.0f, 0.0f, 0.0f}));
    f.Seconds(0.35f);
    EXPECT_EQ(s.opacity(), 1.0f);
}

TEST(Shadow, AFadeInStartedDuringAFadeOutEndsOpaque) {
    GolferFixture f;
    ShadowController& s = *f.shadow;
    s.fadeOut();
    f.Seconds(0.1f);
    const float midway = s.opacity();
    EXPECT_LT(midway, 1.0f);
    EXPECT_GT(midway, 0.0f);
    s.fadeIn(f.GolferPosition());
    // Both fades run to their end; the later one writes last every frame.
    float lowest = 1.0f;
    for (int i = 0; i < 30; ++i) {
        f.Frames(1);
        lowest = std::min(lowest, s.opacity());
    }
    EXPECT_EQ(s.opacity(), 1.0f);
    EXPECT_GE(lowest, midway - 0.01f);
    EXPECT_TRUE(s.attached());
}
