/*
 * Checks the debugging overlays and the scripted camera rise by reading the geometry they compute
 * and the triangles they hand to the debug drawing queue. The overlays work in two stages: a frame
 * updates their lines, and Submit queues triangles only while shown is set. That queue is shared
 * by all overlays, so it is cleared before triangles are counted. The rise depends on activation,
 * which starts it, and then advances with the frames.
 */
#include <algorithm>
#include <memory>

#include "CameraFixture.h"
#include "camera/CameraTest.h"
#include "camera/DebugCameraLines.h"
#include "camera/DebugCircle.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

using namespace camera_test;

TEST(CameraOverlays, TheLinesSitOnTheBordersAndTheInnerBottomLineMoves) {
    CameraFixture f;
    auto* lines = platform::GameObject::Create("Lines")->AddComponent<DebugCameraLines>();
    // Nobody assigns the controller here; the component has to find it by itself.
    ASSERT_EQ(lines->cameraController.get(), f.controller);
    f.Frames(1);
    // Top-left origin: a line at ratio r of the height lies at H - r·H.
    const float half = DebugCameraLines::LINE_WIDTH / 2;
    // The order is top, bottom, left, right, first for the outer borders and then for the inner
    // ones. The zeros only fill the places of lines that run the other way and are not compared.
    const float expectedTop[] = {kH - 0.9f * kH, kH - 0.2f * kH, 0, 0, kH - 0.8f * kH, kH - 0.25f * kH, 0, 0};
    const float expectedLeft[] = {0, 0, 0.05f * kW, 0.95f * kW, 0, 0, 0.2f * kW, 0.8f * kW};
    for (size_t i = 0; i < 8; ++i) {
        const DebugCameraLines::Line& l = lines->lines()[i];
        bool horizontal = l.size.x > l.size.y;
        EXPECT_EQ(horizontal, i % 4 < 2) << i;
        EXPECT_EQ(l.inner, i >= 4) << i;
        if (horizontal) {
            // A line has a thickness, so its stored corner lies half a line width before the
            // border; adding half gives the centre.
            EXPECT_FLOAT_EQ(l.topLeft.y + half, expectedTop[i]) << i;
            EXPECT_FLOAT_EQ(l.size.x, kW);
        } else {
            EXPECT_FLOAT_EQ(l.topLeft.x + half, expectedLeft[i]) << i;
            EXPECT_FLOAT_EQ(l.size.y, kH);
        }
    }
    f.Shoot();
    f.Frames(1);
    // Index 5 is the inner bottom line. It follows firstBottomRatio, which is 0.3 after the stroke
    // instead of 0.25, and needs a frame to be placed anew.
    EXPECT_FLOAT_EQ(lines->lines()[5].topLeft.y + half, kH - f.controller->firstBottomRatio * kH);
    EXPECT_FLOAT_EQ(f.controller->firstBottomRatio, 0.3f);

    platform::DebugDraw::Clear();
    lines->Submit();
    EXPECT_EQ(platform::DebugDraw::PendingTriangles(), 0u);  // hidden until switched on
    lines->shown = true;
    lines->Submit();
    // Eight lines, each a rectangle of two triangles.
    EXPECT_EQ(platform::DebugDraw::PendingTriangles(), 16u);
    platform::DebugDraw::Clear();
}

TEST(CameraOverlays, TheKeySwitchesTheOverlaysInDevelopmentBuildsOnly) {
    platform::Engine engine;
    platform::Screen::Set(kW, kH);
    auto* input = engine.AddSystem<platform::InputSystem>();
    engine.AddSystem<platform::RenderSystem>();
    auto* lines = platform::GameObject::Create("Lines")->AddComponent<DebugCameraLines>();
    auto* circle = platform::GameObject::Create("Circle")->AddComponent<DebugCircle>();
    engine.Frame(kFrame);
    input->Push(platform::InputEvent::Key(platform::InputEventType::KeyDown, DebugCameraLines::TOGGLE_KEY));
    engine.Frame(kFrame);
    // The expected value depends on the build: the key works only where the debug log is enabled,
    // so the same test holds in both kinds.
    EXPECT_EQ(lines->shown, QuillonStudio::Debug::Log::SinkEnabled());
    EXPECT_EQ(circle->shown, QuillonStudio::Debug::Log::SinkEnabled());
    // The release has to come first so that the next key-down counts as a new press. The overlays
    // are then off in either build: switched off again, or not switched on at all.
    input->Push(platform::InputEvent::Key(platform::InputEventType::KeyUp, DebugCameraLines::TOGGLE_KEY));
    input->Push(platform::InputEvent::Key(platform::InputEventType::KeyDown, DebugCameraLines::TOGGLE_KEY));
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_FALSE(lines->shown);
    EXPECT_FALSE(circle->shown);
}

TEST(CameraOverlays, TheCircleTakesItsSizeFromTheRadiusAndSitsOnTheScreenPoint) {
    platform::Engine engine;
    platform::Screen::Set(kW, kH);
    auto* circle = platform::GameObject::Create("Circle")->AddComponent<DebugCircle>();
    circle->SetRadius(40.0f);
    circle->SetPosition({200, 100});
    // The value given to SetRadius becomes the full width and height, so the outline below is
    // expected at 40 / 2 = 20 pixels from the point.
    EXPECT_EQ(circle->size(), (Vector2{40, 40}));
    circle->shown = true;
    platform::DebugDraw::Clear();
    circle->Submit();
    platform::DrawList list;
    platform::DebugDraw::Flush(list);
    EXPECT_EQ(platform::DebugDraw::PendingTriangles(), 0u);
    ASSERT_EQ(list.TriangleCount(), 2u * DebugCircle::SEGMENTS);
    // The outline lies on the circle of the given size around the point
    // (y counted from the top in the draw list).
    for (const platform::DrawVertex& v : list.batches().back().vertices) {
        float r = Vector2::Distance(v.position, {200, kH - 100.0f});
        // Each vertex belongs to one of two rings: the outer at 20, the inner one line width
        // closer to the centre.
        EXPECT_TRUE(std::fabs(r - 20.0f) < 1e-3f || std::fabs(r - (20.0f - DebugCircle::LINE_WIDTH)) < 1e-3f)
            << r;
    }
}

TEST(CameraOverlays, TheRiseMovesUpInTwoSecondsWhileTheGrainFadesOut) {
    platform::Engine engine;
    platform::GameObject* go = platform::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<platform::Camera>();
    cam->postProcessMaterial = std::make_shared<platform::Material>();
    // The object is switched off while the component is added, because enabling starts the rise
    // and startPos has to be set before that.
    go->SetActive(false);
    auto* rise = go->AddComponent<CameraTest>();
    rise->startPos = {4, 2, -25};
    go->SetActive(true);  // enabled: the rise starts
    EXPECT_EQ(go->transform()->position(), (Vector3{4, 2, -25}));
    EXPECT_FLOAT_EQ(cam->postProcessMaterial->GetFloat("_GrainAlpha"), 1.0f);
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    // After one of the two seconds the height is halfway: 2 + 10.89 · 0.5 = 7.445.
    EXPECT_NEAR(go->transform()->position().y, 2 + (12.89f - 2) * 0.5f, 1e-3f);
    EXPECT_NEAR(cam->postProcessMaterial->GetFloat("_GrainAlpha"), 0.5f, 1e-3f);
    for (int i = 0; i < 70; ++i) engine.Frame(kFrame);
    // The end values are compared exactly, so the last step has to set them and not stop just
    // short. Only y has changed.
    EXPECT_EQ(go->transform()->position(), (Vector3{4, 12.89f, -25}));
    EXPECT_EQ(cam->postProcessMaterial->GetFloat("_GrainAlpha"), 0.0f);

    // Enabled again it starts over; a connected fade receives the values instead.
    std::vector<float> fades;
    rise->setFade = [&](float v) { fades.push_back(v); };
    // Switching off and on is what restarts the rise; setting the fade function alone does not.
    rise->SetEnabled(false);
    rise->SetEnabled(true);
    for (int i = 0; i < 130; ++i) engine.Frame(kFrame);
    ASSERT_GT(fades.size(), 100u);
    EXPECT_FLOAT_EQ(fades.front(), 1.0f);
    EXPECT_EQ(fades.back(), 0.0f);
    EXPECT_TRUE(std::is_sorted(fades.rbegin(), fades.rend()));
}
