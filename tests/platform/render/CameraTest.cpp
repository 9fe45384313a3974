/*
 * Checks the camera's conversions between world, screen and pixel coordinates against
 * hand-computed geometry, then which camera counts as main and how the screen's DPI falls back.
 * The camera tests share one camera at (3, -2, -20) with an 18 degree field of view on a 1280 by
 * 720 screen, so the z = 0 plane lies at depth 20 and expected values follow from tan 9°. Screen
 * is set through static calls, so SetUp sets it again for each camera test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1280, 720, 0.0f);
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({3.0f, -2.0f, -20.0f});
        camera = go->AddComponent<Camera>();
        camera->fieldOfView = 18.0f;
    }
    // Built before SetUp runs, so it already exists when the camera's GameObject is created.
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, VisibleHalfHeightOnThePlayPlaneIsTan9TimesDepth) {
    // Half of the 18 degree vertical field gives h = 0.1584 * 20, about 3.17 units; the 16:9 shape
    // makes w about 5.63. The third screen component is the depth, so 20 lands on z = 0.
    float h = std::tan(9.0f * Mathf::Deg2Rad) * 20.0f;
    float w = h * 1280.0f / 720.0f;
    Vector3 top = camera->ScreenToWorldPoint({640.0f, 720.0f, 20.0f});
    Vector3 bottomLeft = camera->ScreenToWorldPoint({0.0f, 0.0f, 20.0f});
    EXPECT_NEAR(top.y - (-2.0f), h, 1e-4f);
    EXPECT_NEAR(top.z, 0.0f, 1e-5f);
    EXPECT_NEAR(bottomLeft.x, 3.0f - w, 1e-4f);
    EXPECT_NEAR(bottomLeft.y, -2.0f - h, 1e-4f);
    EXPECT_NEAR(camera->HalfHeightAt(20.0f), h, 1e-5f);
    EXPECT_NEAR(camera->aspect(), 1280.0f / 720.0f, 1e-6f);
}

TEST_F(CameraTest, PointStraightAheadMapsToTheScreenCentre) {
    Vector3 s = camera->WorldToScreenPoint({3.0f, -2.0f, 7.5f});
    EXPECT_NEAR(s.x, 640.0f, 1e-3f);
    EXPECT_NEAR(s.y, 360.0f, 1e-3f);
    // Depth is measured from the camera: 7.5 - (-20) = 27.5.
    EXPECT_NEAR(s.z, 27.5f, 1e-5f);
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndYGrowsUp) {
    float h = std::tan(9.0f * Mathf::Deg2Rad) * 20.0f;
    float w = h * 1280.0f / 720.0f;
    Vector3 s = camera->WorldToScreenPoint({3.0f + w, -2.0f + h, 0.0f});
    EXPECT_NEAR(s.x, 1280.0f, 1e-2f);
    EXPECT_NEAR(s.y, 720.0f, 1e-2f);
    Vector2 pixel;
    ASSERT_TRUE(camera->WorldToPixel({3.0f + w, -2.0f + h, 0.0f}, pixel));
    // The same corner has screen y 720 but pixel row 0, as the two count from opposite edges.
    EXPECT_NEAR(pixel.y, 0.0f, 1e-2f);  // renderer rows count from the top
}

TEST_F(CameraTest, WorldAndScreenRoundTrip) {
    // These points lie in front of the camera, at depths from 15 to 50; a point at depth 0 could
    // not be projected and brought back.
    const Vector3 points[] = {{0, 0, 0}, {3, -2, 0}, {-7.25f, 4.5f, 0}, {12, 9, 15}, {-4, -1, -5}, {0.3f, 0.1f, 30}};
    for (Vector3 p : points) {
        Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f) << p.x << "," << p.y << "," << p.z;
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
    const Vector3 screens[] = {{0, 0, 20}, {1280, 720, 20}, {100, 650, 5}, {640, 360, 50}};
    for (Vector3 s : screens) {
        Vector3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(s));
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
        EXPECT_NEAR(back.z, s.z, 1e-4f);
    }
}

TEST_F(CameraTest, FartherPointsMoveLessOnScreen) {
    // Parallax: the same world offset covers half the pixels at twice the distance.
    float nearShift = camera->WorldToScreenPoint({4.0f, -2.0f, 0.0f}).x - 640.0f;
    // One unit to the right of the axis is about 113.6 pixels at depth 20 and 56.8 at depth 40.
    float farShift = camera->WorldToScreenPoint({4.0f, -2.0f, 20.0f}).x - 640.0f;
    EXPECT_NEAR(farShift * 2.0f, nearShift, 1e-3f);
}

TEST_F(CameraTest, PointsBehindTheNearPlaneHaveNoPixel) {
    Vector2 pixel;
    // Depths 0 and -10 are refused, while depth 1 in the last check is already visible.
    EXPECT_FALSE(camera->WorldToPixel({3.0f, -2.0f, -20.0f}, pixel));
    EXPECT_FALSE(camera->WorldToPixel({3.0f, -2.0f, -30.0f}, pixel));
    EXPECT_TRUE(camera->WorldToPixel({3.0f, -2.0f, -19.0f}, pixel));
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    // The second camera is enabled but untagged, so it must not take over below when the tagged
    // one is disabled or its object inactive.
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again so that the inactive object alone explains the next null.
    camera->SetEnabled(true);
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(ScreenTest, DpiFallsBackTo96WhenTheSystemReportsNone) {
    Screen::Set(1920, 1080, 0.0f);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_FLOAT_EQ(Screen::dpi(), 96.0f);
    Screen::Set(1280, 720, 141.0f);
    EXPECT_FLOAT_EQ(Screen::dpi(), 141.0f);
}

}  // namespace
