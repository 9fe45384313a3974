// The closing-text scene: four seconds over the start, then a four-second rise
// to the text's marker.
#include <gtest/gtest.h>

#include "camera/CameraController.h"
#include "ending/FinalSceneController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Screen.h"
#include "support/TempDataDir.h"

TEST(FinalScene, TheCameraRisesToTheTextAfterFourSecondsInFour) {
    TempDataDir data;
    platform::Application::SetAssetsDir(CF_TEST_FIXTURES);
    platform::Time::Reset();
    platform::Screen::Set(1024, 512);
    platform::Engine engine;
    std::string error;
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("final_scene", &error)) << error;
    auto* camera = platform::FindObjectOfType<CameraController>();
    auto* final = platform::FindObjectOfType<FinalSceneController>();
    ASSERT_TRUE(camera && final);
    const float dt = 1.0f / 60.0f;
    // Takes an absolute clock time, not a duration: it stops at the first frame at or past
    // `seconds`, and does nothing if that time has gone by.
    auto runTo = [&](float seconds) {
        while (platform::Time::time() < seconds) engine.Frame(dt);
    };
    const platform::Vector3 start = camera->transform()->position();
    // Three frames short of the four-second mark, where the position must still be exactly the
    // loaded one.
    runTo(3.95f);
    EXPECT_EQ(camera->transform()->position(), start);
    // Halfway through the rise, which runs from 4 s to 8 s.
    runTo(6.0f);
    EXPECT_NE(camera->transform()->position(), start);
    EXPECT_FALSE(final->arrived());
    // Leaves about six frames of slack after the rise should end.
    runTo(8.1f);
    EXPECT_TRUE(final->arrived());
    // The expected view passes through the camera's own limits, so x and y may differ from the raw
    // point (20, 30).
    const platform::Vector3 view = camera->GetSafeCameraPosition(
        camera->GetBestCameraPositionForPosition({20.0f, 30.0f, 0.0f}, FinalSceneController::CAMERA_Z));
    const platform::Vector3 at = camera->transform()->position();
    EXPECT_NEAR(at.x, view.x, 1e-3f);
    EXPECT_NEAR(at.y, view.y, 1e-3f);
    EXPECT_NEAR(at.z, -25.0f, 1e-3f);
}
