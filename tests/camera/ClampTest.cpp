/*
 * Checks how the camera position is held so that the visible rectangle stays inside the level and
 * the depth stays in its range, both for positions passed straight to GetSafeCameraPosition and
 * for pinches and drags sent through HandleCameraInput. The expected edges come from the view-size
 * helpers here, not from the controller, so an error in its own view arithmetic cannot cancel out.
 * Each level starts at (0, 0), which makes its upper right corner its size as well.
 */
#include "CameraFixture.h"

using namespace camera_test;

namespace {

// The vertical field of view is 18 degrees, so half of it spans tan(9°) ≈ 0.158 per unit of
// distance: about 3.17 at z = -20 and 2.85 at z = -18. Depths are negative, hence fabs.
float HalfHeight(float z) {
    return std::tan(9.0f * platform::Mathf::Deg2Rad) * std::fabs(z);
}
// The factor 2 is the aspect of the 1024 × 512 screen set by the fixture; a change of kW or kH
// must be matched here.
float HalfWidth(float z) {
    return HalfHeight(z) * 2.0f;
}

CameraFixture::Options Level(Vector2 upperRight) {
    CameraFixture::Options o;
    o.upperRight = upperRight;
    o.cameraAt = {upperRight.x / 2, upperRight.y / 2, -20.0f};
    o.ballAt = {upperRight.x / 2, upperRight.y / 2, 0.0f};
    return o;
}

}  // namespace

TEST(CameraClamp, KeepsTheViewInsideTheLevelAndTheDepthRange) {
    CameraFixture f;  // level (0, 0)..(100, 30)
    const float w = HalfWidth(-20.0f), h = HalfHeight(-20.0f);
    struct Case {
        const char* what;
        Vector3 desired, expected;
    };
    // At z = -20 the centre must stay about 6.34 from the sides and 3.17 from the top and bottom,
    // so x = 1 becomes 6.34 and x = 99 becomes 93.66. In the last case the margins must be those
    // of -18 (5.70 and 2.85), not the smaller ones of the requested -10.
    const Case cases[] = {
        {"inside", {50, 15, -20}, {50, 15, -20}},
        {"nearer than -18", {50, 15, -10}, {50, 15, -18}},
        {"farther than -35", {50, 15, -60}, {50, 15, -35}},
        {"past the left edge", {1, 15, -20}, {w, 15, -20}},
        {"past the right edge", {99, 15, -20}, {100 - w, 15, -20}},
        {"below the bottom", {50, 1, -20}, {50, h, -20}},
        {"above the top", {50, 29, -20}, {50, 30 - h, -20}},
        {"the depth is clamped before the view", {0, 0, -10}, {HalfWidth(-18), HalfHeight(-18), -18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector3 safe = f.controller->GetSafeCameraPosition(c.desired);
        EXPECT_TRUE(CameraFixture::Near(safe, c.expected, 1e-4f)) << safe;
    }
}

TEST(CameraClamp, AViewWiderOrTallerThanTheLevelShowsItsLeftAndBottomEdges) {
    for (bool narrow : {true, false}) {
        SCOPED_TRACE(narrow ? "narrow level" : "low level");
        // Narrower than the view at the nearest depth (2w(-18) ≈ 11.4), or
        // lower than it (2h(-18) ≈ 5.7).
        CameraFixture f(Level(narrow ? Vector2{6.0f, 30.0f} : Vector2{100.0f, 4.0f}));
        // The requested x must not matter: in the level 6 wide, left + w is 5.70 while right - w
        // would be 0.30, and the left edge wins for each x.
        for (float x : {0.0f, 3.0f, 6.0f, 50.0f}) {
            Vector3 safe = f.controller->GetSafeCameraPosition({x, narrow ? 15.0f : 2.0f, -20.0f});
            EXPECT_FLOAT_EQ(safe.z, -18.0f);
            if (narrow) {
                EXPECT_FLOAT_EQ(safe.x, 0.0f + HalfWidth(-18.0f));  // never right - w
            } else {
                EXPECT_FLOAT_EQ(safe.y, 0.0f + HalfHeight(-18.0f));  // never top - h
            }
        }
    }
}

TEST(CameraClamp, TheFarthestDepthFollowsTheLevelSizeAndPinchesStopAtBothEnds) {
    struct Case {
        const char* what;
        Vector2 upperRight;
        float farthest;
    };
    // The farthest depth is where half the view equals half the level. Height 8 gives -4 / 0.158 ≈
    // -25.3; width 14 counts as height 7 and gives about -22.1; width 6 would give about -9.5,
    // nearer than -18, so -18 is used.
    const Case cases[] = {
        {"a large level: never beyond -35", {100, 30}, -35.0f},
        {"a low level: its height", {100, 8}, -0.5f * 8 / HalfHeight(1.0f)},
        {"a narrow level: its width over the aspect", {14, 30}, -0.5f * 7 / HalfHeight(1.0f)},
        // Half the view's height at -18 would already show more than the
        // level: the range shrinks to the nearest depth alone.
        {"a level smaller than the nearest view", {6, 30}, -18.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraFixture f(Level(c.upperRight));
        EXPECT_FLOAT_EQ(f.controller->closestZposition, -18.0f);
        EXPECT_NEAR(f.controller->farthestZposition, c.farthest, 1e-4f);

        // At 0.02 units of depth per pixel this asks for 100 units, far past the near end, so only
        // the clamp decides the result.
        f.controller->HandleCameraInput({0, 0}, 5000.0f);  // fingers spread: closer
        EXPECT_FLOAT_EQ(f.CameraPosition().z, -18.0f);
        f.controller->HandleCameraInput({0, 0}, -50000.0f);  // pinched: farther
        EXPECT_NEAR(f.CameraPosition().z, c.farthest, 1e-4f);
        EXPECT_GE(f.CameraPosition().z, -35.0f);

        // Clamping a clamped position changes nothing (no flip between two depths).
        Vector3 once = f.controller->GetSafeCameraPosition(f.CameraPosition());
        EXPECT_EQ(f.controller->GetSafeCameraPosition(once), once);
    }
}

TEST(CameraClamp, PinchAndPanMoveTheViewAndSpreadingComesCloser) {
    CameraFixture f;
    f.controller->HandleCameraInput({0, 0}, 100.0f);
    EXPECT_FLOAT_EQ(f.CameraPosition().z, -18.0f);  // -20 + 0.02 × 100
    f.PlaceCamera({30, 10, -25});
    f.controller->HandleCameraInput({0, 0}, -100.0f);
    EXPECT_FLOAT_EQ(f.CameraPosition().z, -27.0f);

    // The pan keeps the world point under the fingers' midpoint under it.
    f.PlaceCamera({30, 10, -25});
    // The 25 is the distance from the camera to the plane z = 0, so the grabbed point lies on the
    // play plane. Dragging by (40, -30) must carry it from pixel (300, 200) to (340, 170).
    Vector3 grabbed = f.camera->ScreenToWorldPoint({300, 200, 25});
    f.controller->HandleCameraInput({40, -30}, 0.0f);
    Vector3 s = f.camera->WorldToScreenPoint(grabbed);
    EXPECT_NEAR(s.x, 340.0f, 1e-2f);
    EXPECT_NEAR(s.y, 170.0f, 1e-2f);
}
