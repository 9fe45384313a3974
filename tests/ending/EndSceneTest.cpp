// The ending scene's referee: taps along the path, the pull-back, the final
// walk, menus during it, and the reset.
#include "EndingFixture.h"

using namespace ending_test;

TEST(EndScene, WaitsInTheSkyUntilTheCameraHasComeDownThenTakesTaps) {
    EndingFixture f;
    EXPECT_EQ(f.ending->state, GameState::BLOCKED);
    EXPECT_FLOAT_EQ(f.GolferX(), 2.0f);
    EXPECT_FLOAT_EQ(f.golfer->transform()->position().y, 0.0f);
    EXPECT_GT(f.camera->transform()->position().y, 25.0f);
    f.TapAt(6.0f);
    EXPECT_FALSE(f.golfer->walkRunning());

    f.Begin();
    EXPECT_FLOAT_EQ(f.camera->transform()->position().z, EndSceneController::CAMERA_Z);
    f.TapAt(6.0f);
    EXPECT_EQ(f.ending->state, GameState::MOVING);
    EXPECT_TRUE(f.golfer->walkRunning());
    EXPECT_NEAR(f.golfer->goal().x, 6.0f, 1e-3f);
    ASSERT_TRUE(f.RunUntil([&] { return f.ending->state == GameState::IDLE; }, 10.0f));
    EXPECT_GE(f.GolferX(), 6.0f);
}

TEST(EndScene, TapsInsideTheFootbridgeStopAtItsNearerEdgeAndATapWhileWalkingMovesTheGoal) {
    EndingFixture f;
    f.Begin();
    f.TapAt(9.0f);
    EXPECT_NEAR(f.golfer->goal().x, 8.0f, 1e-3f);
    f.TapAt(11.0f);
    EXPECT_EQ(f.ending->state, GameState::MOVING);
    EXPECT_NEAR(f.golfer->goal().x, 12.0f, 1e-3f);
    // A menu switches taps off.
    f.ending->InputEnabledHUD(false);
    EXPECT_EQ(f.ending->state, GameState::IDLE);
    f.TapAt(15.0f);
    EXPECT_FALSE(f.golfer->walkRunning());
    f.ending->InputEnabledHUD(true);
    f.TapAt(15.0f);
    EXPECT_TRUE(f.golfer->walkRunning());
}

// The depth is -25 up to the pull-back marker and reaches -37 at the end
// marker while the framing line drops from a third to 0.18.
TEST(EndScene, CameraOffsetAtTheStartAtThePullBackMarkerMidwayAndAtTheEnd) {
    EndingFixture f;
    struct Case {
        float x;
        float depth;
        float ratio;
    };
    const float start = f.zone->GetVerticalCameraRatio();
    const Case cases[] = {
        {2.0f, -25.0f, start},
        {40.0f, -25.0f, 0.33333334f},
        {45.0f, -31.0f, 0.33333334f - 0.075f},
        {50.0f, -37.0f, 0.33333334f - 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        f.PlaceGolfer(c.x);
        EXPECT_FLOAT_EQ(f.ending->GetCameraOffset(), c.depth);
        EXPECT_FLOAT_EQ(f.zone->GetVerticalCameraRatio(), c.ratio);
    }
}

TEST(EndScene, TheFinalWalkBeginsOnlyStrictlyPastThePullBackMarker) {
    EndingFixture f;
    f.Begin();
    f.TapAt(45.0f);
    // His walk waits a quarter second before the first step: he stays where put.
    f.PlaceGolfer(40.0f);
    f.Frame();
    EXPECT_EQ(f.ending->state, GameState::MOVING);
    EXPECT_FALSE(f.ending->ignoreClicks);
    EXPECT_FLOAT_EQ(f.camera->transform()->position().z, EndSceneController::CAMERA_Z);
    f.PlaceGolfer(40.001f);
    f.Frame();
    EXPECT_EQ(f.ending->state, GameState::LEVEL_FINAL);
    EXPECT_TRUE(f.ending->ignoreClicks);
    EXPECT_NEAR(f.golfer->goal().x, 51.0f, 1e-3f);
}

TEST(EndScene, TheWalkToTheEndScoresOnceReportsOnceAndIgnoresTaps) {
    EndingFixture f({.withRig = false, .startX = 36.0f});
    testsupport::LogCapture debug(QuillonStudio::Debug::LogLevel::Debug);
    f.Begin();
    f.TapAt(44.0f);
    ASSERT_TRUE(f.RunUntil([&] { return f.ending->state == GameState::LEVEL_FINAL; }, 10.0f));
    EXPECT_GT(f.GolferX(), 40.0f);
    // Past the marker a tap changes nothing.
    f.TapAt(20.0f);
    EXPECT_NEAR(f.golfer->goal().x, 51.0f, 1e-3f);
    ASSERT_TRUE(f.RunUntil([&] { return f.ending->state == GameState::LEVEL_ENDED; }, 20.0f));
    EXPECT_GT(f.GolferX(), 50.0f);
    EXPECT_TRUE(f.scroll->started());
    // Pulled back as far as the camera may go (its farthest depth is 35 units).
    EXPECT_FLOAT_EQ(f.camera->transform()->position().z, f.camera->farthestZposition);
    f.Frames(60);

    EXPECT_EQ(f.ending->finalWalkStarts(), 1);
    EXPECT_EQ(std::count(debug.lines.begin(), debug.lines.end(), "tryToWriteScore 00"), 1);
    EXPECT_EQ(GamePrefManager::GetSceneScore("Ending"), 1);
    EXPECT_EQ(f.Count("game_finished"), 1);
}

// Opening a menu during the final walk stops him where he is; closing it
// sends him on to the end; nothing is scored or reported again.
TEST(EndScene, AMenuDuringTheFinalWalkStopsAndResumesHim) {
    for (bool withRig : {false, true}) {
        SCOPED_TRACE(withRig ? "with the golfer's rig" : "without a rig");
        EndingFixture f({.withRig = withRig, .startX = 38.0f});
        f.Begin();
        f.TapAt(44.0f);
        ASSERT_TRUE(f.RunUntil([&] { return f.GolferX() > 42.0f; }, 10.0f));
        ASSERT_EQ(f.ending->state, GameState::LEVEL_FINAL);
        f.ending->InputEnabledHUD(false);
        EXPECT_FALSE(f.golfer->walkRunning());
        ASSERT_TRUE(f.RunUntil([&] { return f.ending->state == GameState::LEVEL_FINAL_IDLE; }, 3.0f));
        const float stoppedAt = f.GolferX();
        f.Frames(120);
        EXPECT_FLOAT_EQ(f.GolferX(), stoppedAt);
        EXPECT_EQ(f.ending->state, GameState::LEVEL_FINAL_IDLE);

        f.ending->InputEnabledHUD(true);
        EXPECT_EQ(f.ending->state, GameState::LEVEL_FINAL);
        EXPECT_TRUE(f.golfer->walkRunning());
        ASSERT_TRUE(f.RunUntil([&] { return f.ending->state == GameState::LEVEL_ENDED; }, 20.0f));
        EXPECT_EQ(f.ending->finalWalkStarts(), 1);
        EXPECT_EQ(f.Count("game_finished"), 1);
    }
}

// With the rig his stop takes a moment: a menu opened and closed within it
// must not leave him standing short of the end for good.
TEST(EndScene, AMenuClosedBeforeHisStopHasFinishedStillSendsHimOn) {
    EndingFixture f({.withRig = true, .startX = 38.0f});
    f.Begin();
    f.TapAt(44.0f);
    ASSERT_TRUE(f.RunUntil([&] { return f.GolferX() > 42.0f; }, 10.0f));
    f.ending->InputEnabledHUD(false);
    f.ending->InputEnabledHUD(true);
    EXPECT_EQ(f.ending->state, GameState::LEVEL_FINAL);
    ASSERT_TRUE(f.RunUntil([&] { return f.ending->state == GameState::LEVEL_ENDED; }, 20.0f));
    EXPECT_GT(f.GolferX(), 50.0f);
}

TEST(EndScene, ResetEndsTheWalkWithoutItsArrivalAndKeepsBlockedUntilTheCameraIsDown) {
    EndingFixture f;
    f.ending->ResetLevel();
    EXPECT_EQ(f.ending->state, GameState::BLOCKED);

    f.Begin();
    f.TapAt(30.0f);
    f.Frames(60);
    ASSERT_TRUE(f.golfer->walkRunning());
    f.ending->ResetLevel();
    EXPECT_EQ(f.ending->state, GameState::IDLE);
    EXPECT_FALSE(f.golfer->walkRunning());
    EXPECT_FLOAT_EQ(f.GolferX(), 2.0f);
    f.Frames(120);
    EXPECT_FLOAT_EQ(f.GolferX(), 2.0f);
    EXPECT_EQ(f.ending->state, GameState::IDLE);
    EXPECT_FLOAT_EQ(f.camera->transform()->position().z, EndSceneController::CAMERA_Z);
}

// After the pull-back a reset frames him as at the start again.
TEST(EndScene, ResetAfterThePullBackRestoresTheFramingLine) {
    EndingFixture f;
    const float start = f.zone->GetVerticalCameraRatio();
    f.PlaceGolfer(48.0f);
    f.ending->GetCameraOffset();
    ASSERT_LT(f.zone->GetVerticalCameraRatio(), start);
    f.ending->ResetLevel();
    EXPECT_FLOAT_EQ(f.zone->GetVerticalCameraRatio(), start);
}

TEST(EndGolfer, FinishedEndWalkingEndsARunningWalkAsAnArrivalAndOtherwiseDoesNothing) {
    EndingFixture f;
    int arrivals = 0;
    f.golfer->FinishedEndWalking();
    f.golfer->MoveRurevTo({20.0f, 0.0f, 0.0f}, [&] { ++arrivals; }, nullptr, false);
    f.Frames(30);
    const float x = f.GolferX();
    f.golfer->FinishedEndWalking();
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(f.golfer->walkRunning());
    f.golfer->FinishedEndWalking();
    f.Frames(30);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FLOAT_EQ(f.GolferX(), x);
}
