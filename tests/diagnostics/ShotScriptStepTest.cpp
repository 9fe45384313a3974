#include <gtest/gtest.h>

#include "diagnostics/ShotScriptStep.h"
#include "platform/render/Screen.h"

TEST(ShotScriptStep, ExpandsIntoWaitPressRestPullRelease) {
    platform::Screen::Set(1280, 720, 96.0f);
    // 0.3 inch of dead zone plus 0.3 screen heights for full power.
    EXPECT_FLOAT_EQ(ShotScriptStep::PullDistance(1.0f), 96.0f * 0.3f + 216.0f);
    std::vector<nlohmann::json> steps;
    std::string error;
    ASSERT_TRUE(ShotScriptStep::Expand({{"do", "shot"}, {"angle", 0}, {"power", 1.0}}, steps, &error)) << error;
    ASSERT_GE(steps.size(), 5u);
    EXPECT_EQ(steps[0]["until"], "ready_for_shot");
    EXPECT_EQ(steps[1]["do"], "press");
    const auto& move = steps[3];
    EXPECT_EQ(move["do"], "move");
    // A shot to the right is a pull to the left by the full-power distance.
    EXPECT_NEAR(steps[1]["x"].get<float>() - move["x"].get<float>(), ShotScriptStep::PullDistance(1.0f), 1e-3);
    EXPECT_NEAR(steps[1]["y"].get<float>(), move["y"].get<float>(), 1e-3);
    EXPECT_EQ(steps[4]["do"], "release");
}

TEST(ShotScriptStep, RefusesBadSteps) {
    platform::Screen::Set(1280, 720, 96.0f);
    std::vector<nlohmann::json> steps;
    std::string error;
    EXPECT_FALSE(ShotScriptStep::Expand({{"do", "shot"}, {"power", 0.5}}, steps, &error));
    EXPECT_NE(error.find("angle"), std::string::npos);
    EXPECT_FALSE(ShotScriptStep::Expand({{"do", "shot"}, {"angle", 10}, {"power", 3}}, steps, &error));
    EXPECT_FALSE(ShotScriptStep::Expand({{"do", "shot"}, {"angle", 10}, {"power", 0.5}, {"spin", 1}}, steps, &error));
    EXPECT_NE(error.find("spin"), std::string::npos);
}

// The angle read back from a pull rounds; a shot asked at a swing's limit must
// land on it, not a float step below (30 degrees is where the low swing ends).
TEST(ShotScriptStep, TheAngleAskedIsTheAngleTheGolferGets) {
    platform::Screen::Set(1280, 720, 96.0f);
    for (float angle : {30.0f, 150.0f, 60.0f, 10.0f, 45.0f, 37.3f, 89.5f}) {
        for (float power : {0.22f, 0.5f, 0.9f}) {
            std::vector<nlohmann::json> steps;
            std::string error;
            ASSERT_TRUE(ShotScriptStep::Expand({{"do", "shot"}, {"angle", angle}, {"power", power}}, steps, &error));
            platform::Vector2 press{steps[1]["x"].get<float>(), steps[1]["y"].get<float>()};
            platform::Vector2 release{steps[3]["x"].get<float>(), steps[3]["y"].get<float>()};
            ShotScriptStep::Aim aim = ShotScriptStep::AimOf(press, release);
            EXPECT_EQ(aim.angle, angle) << angle << " at power " << power;
            EXPECT_NEAR(aim.power, power, 1e-4f) << angle << " at power " << power;
        }
    }
}
