// The ending's path: where a tap or a walker's x lands on the forest path.
#include <gtest/gtest.h>

#include <vector>

#include "ending/EndScenePath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

using platform::Vector2;
using platform::Vector3;

namespace {

// Flat to 10, up to 5 at 20, flat to 30; a footbridge over 8..12 and a second
// zone over 9..11 inside it (the first in the list decides).
EndScenePath ForestPath() {
    // The slope climbs 5 over 10 units, so its height is (x - 10) / 2. Each zone is a centre and a
    // half width: {10, 2} spans 8 to 12, and the narrower zone shares its centre, so the order of
    // the list alone settles which edges apply between 9 and 11.
    return EndScenePath({{0.0f, 0.0f}, {10.0f, 0.0f}, {20.0f, 5.0f}, {30.0f, 5.0f}},
                        {{10.0f, 2.0f}, {10.0f, 1.0f}});
}

struct PathCase {
    const char* what;
    float x;
    // True asks for the height at the given x even inside a zone, as a walker crossing the bridge
    // needs; false moves x to a zone edge first.
    bool ignoreZones;
    Vector3 expected;
};

}  // namespace

TEST(EndScenePath, PositionsAlongThePath) {
    const EndScenePath path = ForestPath();
    // The height belongs to the x that comes out, not the one that went in: 11.5 is moved to 12,
    // so its height is (12 - 10) / 2 = 1, not 0.75. Beyond either end x is kept and only the
    // height is held at the end point's.
    const PathCase cases[] = {
        {"start of the path", 0.0f, false, {0.0f, 0.0f, 0.0f}},
        {"on a flat stretch", 5.0f, false, {5.0f, 0.0f, 0.0f}},
        {"a bend point belongs to the segment it starts", 20.0f, false, {20.0f, 5.0f, 0.0f}},
        {"on the slope", 17.0f, false, {17.0f, 3.5f, 0.0f}},
        {"exactly on the bridge's left edge stays", 8.0f, false, {8.0f, 0.0f, 0.0f}},
        {"exactly on the bridge's right edge stays", 12.0f, false, {12.0f, 1.0f, 0.0f}},
        {"inside, left of the centre: the left edge", 9.0f, false, {8.0f, 0.0f, 0.0f}},
        {"inside, right of the centre: the right edge", 11.5f, false, {12.0f, 1.0f, 0.0f}},
        {"the centre itself goes right", 10.0f, false, {12.0f, 1.0f, 0.0f}},
        {"in both zones the first one decides", 9.5f, false, {8.0f, 0.0f, 0.0f}},
        {"in both zones, right of the centre", 10.5f, false, {12.0f, 1.0f, 0.0f}},
        {"zones ignored: the walker's own x", 9.0f, true, {9.0f, 0.0f, 0.0f}},
        {"zones ignored on the slope", 15.0f, true, {15.0f, 2.5f, 0.0f}},
        {"left of the path: the first point's height", -4.0f, false, {-4.0f, 0.0f, 0.0f}},
        {"exactly on the last point: its height", 30.0f, false, {30.0f, 5.0f, 0.0f}},
        {"right of the path: the last point's height", 31.0f, false, {31.0f, 5.0f, 0.0f}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The y of 99 and z of 7 are decoys: the height must come from the path alone, and z must
        // come back as 0.
        const Vector3 p = path.GetPathPosition({c.x, 99.0f, 7.0f}, c.ignoreZones);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
    }
}

TEST(EndScenePath, WithoutPointsTheOriginAndWithoutZonesEveryXIsKept) {
    // With no points there is no height to take, so even the x of 3 is dropped.
    const EndScenePath none;
    EXPECT_EQ(none.GetPathPosition({3.0f, 2.0f, 0.0f}, false), (Vector3{0.0f, 0.0f, 0.0f}));
    const EndScenePath open({{0.0f, 1.0f}, {10.0f, 1.0f}}, {});
    EXPECT_FLOAT_EQ(open.OutsideForbidenZones(4.0f), 4.0f);
    EXPECT_FLOAT_EQ(open.GetPathPosition({4.0f, 0.0f, 0.0f}, false).y, 1.0f);
}

// The scene's edge and boxes are read in world space: the edge's object and
// offset move its points, a box's offset and scale move and widen its range.
TEST(EndScenePath, FromSceneReadsTheEdgeAndTheBoxesInWorldSpace) {
    platform::Engine engine;
    engine.AddSystem<platform::PhysicsWorld>();
    platform::GameObject* ground = platform::GameObject::Create("Path");
    ground->transform()->SetPosition({100.0f, 2.0f, 0.0f});
    auto* edge = ground->AddComponent<platform::EdgeCollider2D>();
    edge->SetPoints({{0.0f, 0.0f}, {10.0f, 1.0f}});
    edge->SetOffset({1.0f, 0.0f});
    platform::GameObject* bridge = platform::GameObject::Create("Bridge");
    bridge->transform()->SetPosition({104.0f, 0.0f, 0.0f});
    // The scale applies to the box's offset as well as its size: the centre is 104 + 0.5 * 2 = 105
    // and the half width 1 * 2 / 2 = 1, a range of 104 to 106.
    bridge->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
    auto* box = bridge->AddComponent<platform::BoxCollider2D>();
    box->SetSize({1.0f, 1.0f});
    box->SetOffset({0.5f, 0.0f});

    // The null entry must be skipped, leaving one zone.
    const EndScenePath path = EndScenePath::FromScene(edge, {box, nullptr});
    ASSERT_EQ(path.points().size(), 2u);
    // Object position plus offset plus point: 100 + 1 + 0 = 101 across and 2 up.
    EXPECT_EQ(path.points()[0], (Vector2{101.0f, 2.0f}));
    EXPECT_EQ(path.points()[1], (Vector2{111.0f, 3.0f}));
    ASSERT_EQ(path.zones().size(), 1u);
    EXPECT_FLOAT_EQ(path.zones()[0].centre, 105.0f);
    EXPECT_FLOAT_EQ(path.zones()[0].halfWidth, 1.0f);
    EXPECT_FLOAT_EQ(path.GetPathPosition({104.5f, 0.0f, 0.0f}, false).x, 104.0f);
    // 106 is exactly the right edge, so it stays; the height is 2 + (106 - 101) / 10 = 2.5.
    EXPECT_FLOAT_EQ(path.GetPathPosition({106.0f, 0.0f, 0.0f}, false).y, 2.5f);
}
