// The boy of the forest: where he waits, how each run lets the golfer come
// closer, where he stops, and his walk back.
#include "EndingFixture.h"

#include "ending/BoyInForest.h"

using namespace ending_test;
using BoyState = BoyInForest::BoyState;

namespace {

// The fixture's forest with the boy in it (his rig from the repository).
struct ForestBoy {
    EndingFixture f;
    BoyInForest* boy = nullptr;
    platform::Transform* finalMark = nullptr;

    explicit ForestBoy(bool withFinal = true) {
        platform::GameObject* go = platform::GameObject::Create("Boy");
        go->SetActive(false);
        platform::GameObject* body = platform::GameObject::Create("Body");
        body->transform()->SetParent(go->transform(), false);
        auto* skeleton = body->AddComponent<platform::SkeletonAnimation>();
        skeleton->rig = "boy";
        boy = go->AddComponent<BoyInForest>();
        boy->skeletonAnimation = skeleton;
        if (withFinal) {
            finalMark = EndingFixture::Marker("BoyFinal", {52.0f, 0.0f});
            boy->finalPosition = finalMark;
        }
        go->SetActive(true);
        // As the scene names him to the ending.
        f.ending->boy = boy;
        f.Frame();
    }
    float X() const { return boy->transform()->position().x; }
    bool Until(BoyState s, float seconds) {
        return f.RunUntil([&] { return boy->state == s; }, seconds);
    }
};

}  // namespace

TEST(ForestBoy, WaitsCrouchedJustBeyondTheViewWithTheViewsWidthAsHisRunDistance) {
    ForestBoy b;
    const float w = b.f.camera->GetHorizontalCameraWidth();
    EXPECT_EQ(b.boy->state, BoyState::CROUCH);
    EXPECT_FLOAT_EQ(b.boy->boyRunDistance, w);
    EXPECT_FLOAT_EQ(b.boy->distanceReduceStep, w / 7.0f);
    EXPECT_NEAR(b.X(), b.f.camera->GetRightCameraLimitX() + 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(b.boy->transform()->position().y, b.f.ending->GetPathPosition({b.X(), 0, 0}, true).y);
    EXPECT_TRUE(b.boy->hasFinalPosition);
}

// Each run takes a seventh of the view's width off his run distance, down to two sevenths.
TEST(ForestBoy, EveryRunLetsTheGolferComeCloserButNeverCloserThanTwoSteps) {
    ForestBoy b;
    const float w = b.boy->boyRunDistance;
    const float step = w / 7.0f;
    const float expected[] = {6 * step, 5 * step, 4 * step, 3 * step, 2 * step, 2 * step, 2 * step};
    for (float distance : expected) {
        b.boy->ReduceBoyRunDistance();
        EXPECT_NEAR(b.boy->boyRunDistance, distance, 1e-4f);
    }
}

TEST(ForestBoy, RunsOffWhenTheGolferComesWithinReachAndWaitsWhenHeFallsFarBehind) {
    ForestBoy b(false);
    const float w = b.boy->boyRunDistance;
    const float start = b.X();
    b.f.PlaceGolfer(start - w + 0.01f);
    b.f.Frame();
    EXPECT_EQ(b.boy->state, BoyState::CHANGING);
    EXPECT_NEAR(b.boy->boyRunDistance, w - w / 7.0f, 1e-4f);
    ASSERT_TRUE(b.Until(BoyState::ESCAPING, 3.0f));
    EXPECT_TRUE(b.boy->runningSoundPlaying());
    // Along the path at 4 units a second, the path giving his height.
    const float x0 = b.X();
    b.f.Frames(30);
    EXPECT_NEAR(b.X() - x0, 4.0f * 0.5f, 0.1f);
    EXPECT_NEAR(b.boy->transform()->position().y, b.f.ending->GetPathPosition({b.X(), 0, 0}, true).y, 1e-4f);
    // More than 15 units ahead of the golfer he stops and stands.
    ASSERT_TRUE(b.Until(BoyState::WAITING, 10.0f));
    EXPECT_GT(b.X() - b.f.GolferX(), 15.0f);
    EXPECT_FALSE(b.boy->runningSoundPlaying());
    // From standing he runs again once the golfer is within the shorter distance.
    const float waitAt = b.X();
    b.f.PlaceGolfer(waitAt - b.boy->boyRunDistance - 0.1f);
    b.f.Frame();
    EXPECT_EQ(b.boy->state, BoyState::WAITING);
    b.f.PlaceGolfer(waitAt - b.boy->boyRunDistance + 0.1f);
    b.f.Frame();
    EXPECT_EQ(b.boy->state, BoyState::CHANGING);
    ASSERT_TRUE(b.Until(BoyState::ESCAPING, 5.0f));
}

// In the final walk he does not wait; past his final mark he stops for good.
TEST(ForestBoy, DuringTheFinalWalkHeRunsOnToHisMarkAndWaitsThereForTheGolfer) {
    ForestBoy b;
    b.f.Begin();
    b.f.TapAt(44.0f);
    b.f.PlaceGolfer(40.5f);
    ASSERT_TRUE(b.f.RunUntil([&] { return b.f.ending->state == GameState::LEVEL_FINAL; }, 2.0f));
    b.boy->transform()->SetPosition(b.f.ending->GetPathPosition({40.5f + 14.0f - 2.0f, 0, 0}, true));
    b.f.Frame();
    ASSERT_TRUE(b.Until(BoyState::WAITING_FOR_PLAYER, 15.0f));
    EXPECT_GT(b.X(), 52.0f);
    // He comes back to the golfer at the end: a short walk back, then the end sequence.
    ASSERT_TRUE(b.f.RunUntil([&] { return b.boy->state == BoyState::GOING_BACK; }, 20.0f));
    EXPECT_FALSE(b.f.scroll->started());
    const float before = b.X();
    ASSERT_TRUE(b.Until(BoyState::FINISHED, 3.0f));
    EXPECT_TRUE(b.f.scroll->started());
    // 1.5 s of the walk at a tenth of his speed.
    EXPECT_NEAR(before - b.X(), 1.5f * 0.4f, 0.05f);
}

TEST(ForestBoy, ResetPutsHimBackBeyondTheViewWithHisWholeRunDistanceAndSilent) {
    ForestBoy b;
    const float w = b.boy->boyRunDistance;
    const float start = b.X();
    b.f.PlaceGolfer(start - 1.0f);
    ASSERT_TRUE(b.Until(BoyState::ESCAPING, 3.0f));
    b.f.Frames(30);
    ASSERT_TRUE(b.boy->runningSoundPlaying());
    b.f.PlaceGolfer(2.0f);
    b.boy->ResetState();
    EXPECT_EQ(b.boy->state, BoyState::NOT_SET);
    EXPECT_FLOAT_EQ(b.boy->boyRunDistance, w);
    EXPECT_FALSE(b.boy->runningSoundPlaying());
    b.f.Frame();
    EXPECT_EQ(b.boy->state, BoyState::CROUCH);
    EXPECT_NEAR(b.X(), b.f.camera->GetRightCameraLimitX() + 1.0f, 0.02f);
}
