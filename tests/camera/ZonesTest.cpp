/*
 * Checks how areas in the level decide whether the golfer walks, how high the ball is framed and
 * which way he faces. Each group is a parent object whose child areas are gathered when its
 * component is added, so the children have to be built first. Lookups go through the areas in
 * child order and the first one that contains the point wins. The last test follows these answers
 * into the camera controller's framing.
 */
#include "CameraFixture.h"

using namespace camera_test;

namespace {

// Areas: a child without a collider, A (0..10 × 0..10, ratio 0.5), B
// (5..20 × 0..10, no WalkingZone) overlapping A, C (30..40 × 0..10, ratio 0.2).
WalkingZones* MakeZones() {
    platform::GameObject* root = platform::GameObject::Create("WalkingZones");
    // A child without a collider still takes a place in the lists, as an empty entry. The indices
    // are therefore 0 for the label, 1 for A, 2 for B and 3 for C, and the lookups have to skip
    // empty entries.
    platform::GameObject::Create("Label")->transform()->SetParent(root->transform());
    CameraFixture::Area(root, "A", {5, 5}, {10, 10})
        ->AddComponent<WalkingZone>()
        ->SetVerticalCameraRatio(0.5f);
    CameraFixture::Area(root, "B", {12.5f, 5}, {15, 10});
    CameraFixture::Area(root, "C", {35, 5}, {10, 10})->AddComponent<WalkingZone>()->verticalCameraRatio =
        0.2f;
    return root->AddComponent<WalkingZones>();
}

TurnLeftColliders* MakeTurnLeft() {
    platform::GameObject* root = platform::GameObject::Create("TurnLeft");
    // Centre and size give Balcony 55..65 × 0..10 and Roof 78..82 × 23..27.
    CameraFixture::Area(root, "Balcony", {60, 5}, {10, 10});
    CameraFixture::Area(root, "Roof", {80, 25}, {4, 4});
    return root->AddComponent<TurnLeftColliders>();
}

}  // namespace

TEST(WalkingZones, TheFirstAreaHoldingTheGolferDecidesWhetherHeWalks) {
    platform::Engine engine;
    engine.AddSystem<platform::PhysicsWorld>();
    WalkingZones* zones = MakeZones();
    ASSERT_EQ(zones->walkingZonesColliders.size(), 4u);
    EXPECT_FALSE(zones->walkingZonesColliders[0]);
    // B has a collider but no WalkingZone: it can hold the golfer, yet has no ratio of its own.
    EXPECT_FALSE(zones->walkingZones[2]);

    struct Case {
        const char* what;
        Vector2 golfer, ball;
        bool same;
    };
    const Case cases[] = {
        {"both in A", {2, 2}, {8, 8}, true},
        {"golfer in A and B, ball only in B: A decides", {7, 5}, {15, 5}, false},
        {"golfer only in B, ball in A and B", {15, 5}, {7, 5}, true},
        {"both in C", {31, 1}, {39, 9}, true},
        {"golfer outside every area", {25, 5}, {25, 5}, false},
        {"ball outside every area", {2, 2}, {25, 5}, false},
        {"on an area's edge counts as inside", {10, 10}, {0, 0}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(zones->AreInSameZone(c.golfer, c.ball), c.same) << c.what;

    // An area added later is never seen.
    CameraFixture::Area(zones->gameObject(), "Late", {25, 5}, {10, 10});
    // The point lies inside the late area, 20..30 × 0..10, so only the list fixed earlier explains
    // the answer.
    EXPECT_FALSE(zones->AreInSameZone({25, 5}, {25, 5}));
}

TEST(WalkingZones, TheBallsAreaGivesTheCameraRatio) {
    platform::Engine engine;
    engine.AddSystem<platform::PhysicsWorld>();
    WalkingZones* zones = MakeZones();
    EXPECT_FLOAT_EQ(zones->VerticalCameraPositionRatio({7, 5}), 0.5f);  // A before B
    // Only B holds this point, and without a WalkingZone it falls back to the default ratio.
    EXPECT_FLOAT_EQ(zones->VerticalCameraPositionRatio({15, 5}), WalkingZone::DEFAULT_VERTICAL_CAMERA_RATIO);
    EXPECT_FLOAT_EQ(zones->VerticalCameraPositionRatio({35, 5}), 0.2f);
    EXPECT_FLOAT_EQ(zones->VerticalCameraPositionRatio({25, 5}), 0.33333f);
    zones->walkingZones[3]->SetVerticalCameraRatio(0.7f);
    // The new ratio counts at once, so the value is read from the zone at each question and not
    // copied beforehand.
    EXPECT_FLOAT_EQ(zones->VerticalCameraPositionRatio({35, 5}), 0.7f);
    EXPECT_FLOAT_EQ(zones->walkingZones[3]->GetVerticalCameraRatio(), 0.7f);
}

TEST(TurnLeftColliders, AnyAreaTurnsTheGolferLeft) {
    platform::Engine engine;
    engine.AddSystem<platform::PhysicsWorld>();
    TurnLeftColliders* left = MakeTurnLeft();
    EXPECT_TRUE(left->ShouldTurnLeft({60, 5}));
    EXPECT_TRUE(left->ShouldTurnLeft({81, 26}));
    // Right of Balcony's edge at 65 and left of Roof's at 78. A group without areas, below, also
    // answers no.
    EXPECT_FALSE(left->ShouldTurnLeft({70.5f, 5}));
    EXPECT_FALSE(
        platform::GameObject::Create("Empty")->AddComponent<TurnLeftColliders>()->ShouldTurnLeft({60, 5}));
}

TEST(WalkingZones, TheCameraFramesTheBallByItsAreaAndFacing) {
    CameraFixture::Options o;
    // The areas have to exist before the controller is set up, which finds both groups on its own.
    o.before = [](CameraFixture&) {
        MakeZones();
        MakeTurnLeft();
    };
    CameraFixture f(o);
    ASSERT_TRUE(f.controller->walkingZones && f.controller->turnLeftCollider);
    struct Case {
        Vector3 ball;
        Vector2 onScreen;
    };
    const Case cases[] = {
        {{7, 5, 0}, {0.33f, 0.5f}},       // zone A
        {{35, 5, 0}, {0.33f, 0.2f}},      // zone C
        {{50, 5, 0}, {0.33f, 0.33333f}},  // no zone
        {{60, 5, 0}, {0.66f, 0.33333f}},  // plays to the left
    };
    for (const Case& c : cases) {
        f.PlaceBall(c.ball);
        // Placed without clamping, so that the level's edges cannot distort the measured ratios.
        // At x = 60 the ball is inside Balcony and moves to 0.66 of the width, leaving the wider
        // part of the view on its left.
        f.PlaceCamera(f.controller->GetBestCameraPosition());
        EXPECT_NEAR(f.BallOnScreen().x, c.onScreen.x, 1e-5f) << c.ball;
        EXPECT_NEAR(f.BallOnScreen().y, c.onScreen.y, 1e-5f) << c.ball;
    }
}
