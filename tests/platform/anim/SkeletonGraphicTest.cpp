/*
 * Puts a skeleton on a canvas, plays a clip for 90 frames and listens for its event and its
 * completion. The canvas is then drawn into a list, and the vertical extent of the triangles is
 * compared with the skeleton's own bounds, converted to pixels by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayer.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

// A skeleton on the interface: events fire from its Update (an intro's end
// event) and it is drawn where the element's pivot and unit size put it.
TEST(SkeletonGraphic, PlaysAndDrawsOnTheCanvas) {
    // Fixes the screen centre at y = 540, which the expected pixels below rely on.
    Screen::Set(1920, 1080);
    Engine engine;
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Intro");
    go->transform()->SetParent(canvasObject->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({400, 400});
    auto* graphic = go->AddComponent<SkeletonGraphic>();
    graphic->rig = "golfer";
    graphic->unitSize = 200.0f;
    float boomAt = -1.0f;
    auto entry = graphic->state().SetAnimation(0, "flight_land", false);
    entry->Event.Add([&](TrackEntry& e, const AnimationEvent& ev) {
        if (ev.stringValue == "BOOM")
            boomAt = e.trackTime();
    });
    bool completed = false;
    entry->Complete.Add([&](TrackEntry&) { completed = true; });
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
    // At 60 frames a second 0.45 s is the 27th frame, inside the first 30. Those end at 0.5 s,
    // before the clip does.
    EXPECT_NEAR(boomAt, 0.45f, 1e-4f);
    EXPECT_FALSE(completed);
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(completed);

    DrawList list;
    CanvasLayer layer;
    layer.Draw(list);
    ASSERT_GT(list.TriangleCount(), 100u);
    float minY = 1e9f, maxY = -1e9f;
    for (const DrawBatch& b : list.batches())
        for (const DrawVertex& v : b.vertices) {
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
    // The golfer stands on the element's pivot (the screen centre), 200 px a unit.
    Vector2 mn, mx;
    // These bounds are in skeleton units with y up, so the lowest point gives the largest pixel y:
    // 0 maps to 540 and 1 to 340.
    graphic->skeleton().ComputeBounds({}, mn, mx);
    EXPECT_NEAR(maxY, 540.0f - 200.0f * mn.y, 1.0f);
    // The top edge reaches further than the bounds by the rim's offset, which is in skeleton units
    // and so is scaled by 200 too.
    EXPECT_NEAR(minY, 540.0f - 200.0f * mx.y - 200.0f * graphic->skeleton().data().rim.offset.y, 1.0f);
}

}  // namespace
