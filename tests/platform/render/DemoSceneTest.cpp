/*
 * Renders a small dusk scene through the real engine, window and render system in headless mode
 * and judges the last frame by its pixels. The fixture wires a frame grabber to the render system;
 * the test then builds sprites, a trail, particles and a text layer, flies the ball for 31 frames
 * and captures the final one. The checks use broad colour areas and brightness limits instead of
 * an exact picture, since grain shifts the colours. The frame is also saved as a PNG and its path
 * printed.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "support/RenderFixture.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UiLayer.h"

using namespace platform;
using rendertest::PixelAt;
using rendertest::Rgba;

namespace {

// SetUp leaves the window size at the WindowOptions defaults, so these must match them.
constexpr int kW = 1280;
constexpr int kH = 720;

// The weights add up to 10, so the result stays within 0 to 255. The ball's colour gives 241 and
// the title's 244, while the orange subtitle gives 141 and stays under the limit of 200 used
// below.
int Luma(Rgba c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

SpriteRenderer* Sprite(const char* name, Shape shape, Vector3 position, int order) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->shape = std::move(shape);
    sr->sortingOrder = order;
    return sr;
}

Shape Skyline(float width, float base, uint32_t seed, Color c) {
    // The outline starts along the base from right to left, then follows the roofs from left to
    // right, two points per building.
    std::vector<Vector2> pts{{width * 0.5f, base}, {-width * 0.5f, base}};
    float x = -width * 0.5f;
    while (x < width * 0.5f) {
        // Unsigned arithmetic wraps, so a given seed yields the same skyline on each run.
        seed = seed * 1664525u + 1013904223u;
        // The top 8 bits give widths from 0.8 to 2.4 and bits 12 to 19 give heights from 1 to 5. A
        // width above zero guarantees that the loop ends.
        float w = 0.8f + (seed >> 24) / 255.0f * 1.6f;
        float h = 1.0f + ((seed >> 12) & 0xFF) / 255.0f * 4.0f;
        pts.push_back({x, h});
        // The last building is cut at the right edge so the outline does not overhang its base.
        pts.push_back({std::min(x + w, width * 0.5f), h});
        x += w;
    }
    return Shape::Polygon(pts, c);
}

class TitleLayer : public UiLayer {
public:
    // Must be set before the first Draw, which uses it unchecked.
    TextRenderer* text = nullptr;
    void Draw(DrawList& list) override {
        TextImage title = text->RenderLine("Hole 1 \xE2\x80\x94 City Edge", TextStyle{56, false, false, ""});
        // The literal is split before "bung" because b is a hex digit and would be read as part of
        // the \x9C escape.
        TextImage sub = text->RenderLine("\xE5\x9F\x8E\xE5\xB8\x82\xE8\xBE\xB9\xE7\xBC\x98  \xC2\xB7  Stadtrand \xE2\x80\x93 \xC3\x9C" "bung",
                                         TextStyle{30, true, false, ""});
        // Drawn at the image's own size, so the text is not scaled; the pixel check for ink starts
        // at this corner.
        list.AddImage(title.image, {64, 48}, {float(title.image->width), float(title.image->height)},
                      Color::FromBytes(0xF4, 0xF4, 0xF4));
        list.AddImage(sub.image, {66, 120}, {float(sub.image->width), float(sub.image->height)},
                      Color::FromBytes(0xCE, 0x7C, 0x37));
    }
};

// The look of a hole: a gradient sky, silhouettes at two depths, a glowing
// ball with its trail, text over it, grain. Also written as a PNG to look at.
class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        rendertest::UseHeadlessVideo();
        grabber = engine.AddSystem<rendertest::FrameGrabber>();
        WindowOptions options;
        options.headless = true;
        std::string error;
        auto window = Window::Open(options, &error);
        // A fatal failure here makes gtest skip the test body, which would otherwise use a null
        // render.
        ASSERT_TRUE(window) << error;
        render = engine.AddSystem<RenderSystem>(std::move(window));
        grabber->render = render;
    }
    Engine engine;
    rendertest::FrameGrabber* grabber = nullptr;
    RenderSystem* render = nullptr;
};

TEST_F(DemoSceneTest, DuskHoleLooksRight) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition({0, 1.5f, -25});
    Camera* camera = camObject->AddComponent<Camera>();
    camera->fieldOfView = 18.0f;
    auto grain = std::make_shared<Material>();
    grain->SetFloat("_GrainPosition", 0.2f);
    grain->SetFloat("_GrainAlpha", 1.0f);
    camera->postProcessMaterial = grain;

    // The first gradient colour is the one near the horizon, the second the one at the top. At z =
    // 60 the depth is 85, where the view is about 47.9 by 26.9 units, the area this rectangle has
    // to cover.
    Sprite("Sky", Shape::Rect({50, 27}).SetVerticalGradient(Color::FromBytes(0xCE, 0x7C, 0x37), Color::FromBytes(0x2B, 0x2E, 0x3A)),
           {0, 1.5f, 60}, -10);
    Sprite("Sun", Shape::Circle(3.0f, Color::FromBytes(0xF4, 0xC0, 0x80, 200)), {12, 1, 55}, -9);
    Sprite("Far city", Skyline(70, -8, 7, Color::FromBytes(0x4A, 0x45, 0x52)), {0, -3, 30}, 0);
    Sprite("Near city", Skyline(40, -8, 99, Color::FromBytes(0x1D, 0x1C, 0x24)), {2, -3.5f, 6}, 1);
    Sprite("Ground",
           Shape::Polygon({{-20, -10}, {20, -10}, {20, -1.2f}, {6, -1.0f}, {2, -1.6f}, {-2, -1.4f}, {-6, -0.6f}, {-20, -0.8f}},
                          Color::FromBytes(0x0B, 0x0C, 0x10)),
           {0, 0, 0}, 2);
    Sprite("Flag pole", Shape::Line({{0, 0}, {0, 1.6f}}, 0.05f, Color::FromBytes(0x0B, 0x0C, 0x10)), {5, -1.1f, 0}, 2);
    Sprite("Flag", Shape::Polygon({{0, 0}, {0.6f, -0.18f}, {0, -0.36f}}, Color::FromBytes(0xCE, 0x3B, 0x27)), {5.03f, 0.5f, 0}, 2);

    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({-6, -0.5f, 0});
    auto* core = ball->AddComponent<SpriteRenderer>();
    core->shape = Shape::Circle(0.09f, Color::FromBytes(0xFF, 0xF1, 0xD0));
    // The core is sorted above the trail and sparks at 4 and the glow at 3, so the brightness
    // check at the ball's centre meets its own colour.
    core->sortingOrder = 5;
    auto* trail = ball->AddComponent<TrailRenderer>();
    // Longer than the flight of 31 frames at 1/60 s, about 0.52 s, so the whole arc is still in
    // the trail when the frame is taken.
    trail->time = 0.6f;
    trail->startWidth = 0.14f;
    trail->startColor = Color::FromBytes(0xFF, 0xC8, 0x70, 200);
    trail->endColor = Color::FromBytes(0xFF, 0x90, 0x40, 0);
    trail->sortingOrder = 4;
    GameObject* glowObject = GameObject::Create("Glow");
    // As a child of the ball, the glow and its sparks follow the flight without being moved
    // themselves.
    glowObject->transform()->SetParent(ball->transform(), false);
    auto* glow = glowObject->AddComponent<SpriteRenderer>();
    glow->shape = Shape::Circle(0.45f, Color::FromBytes(0xFF, 0xC8, 0x70, 70));
    glow->sortingOrder = 3;
    auto* sparks = glowObject->AddComponent<ParticleSystem>();
    sparks->rateOverTime = 40;
    sparks->startLifetime = 0.5f;
    sparks->startSpeed = 0.4f;
    sparks->spreadAngle = 180;
    sparks->startSize = 0.05f;
    sparks->startColor = Color::FromBytes(0xFF, 0xE0, 0xA0, 220);
    sparks->endColor = Color::FromBytes(0xFF, 0x80, 0x30, 0);
    sparks->sortingOrder = 4;

    TitleLayer layer;
    layer.text = &render->text();
    render->AddLayer(&layer);
    // Fly the ball along an arc for half a second.
    grabber->enabled = false;
    for (int i = 0; i <= 30; ++i) {
        float t = i / 30.0f;
        // Only the last frame is captured; the earlier ones exist to build up the trail and the
        // sparks.
        grabber->enabled = i == 30;
        // Starts at (-6, -0.5), peaks near t = 0.68 and ends at (0, 0.3).
        ball->transform()->SetPosition({-6 + 6 * t, -0.5f + 3.0f * t - 2.2f * t * t, 0});
        engine.Frame(1.0f / 60.0f);
    }
    // The layer is a local object that the render system knows by pointer, so it is taken out
    // before it goes out of scope.
    render->RemoveLayer(&layer);
    const Image& f = grabber->frame;
    ASSERT_EQ(f.width, kW);
    std::string path = ::testing::TempDir() + "render-demo.png";
    ASSERT_TRUE(PngWriter::Save(f, path));
    std::printf("demo picture: %s\n", path.c_str());

    // Sky: warm towards the horizon, dark at the top.
    Rgba top = PixelAt(f, 700, 4), low = PixelAt(f, 700, 300);
    // Row 300 is still sky: the tallest far roof can reach y = 2, which falls near row 339.
    EXPECT_GT(low.r, top.r + 40);
    EXPECT_GT(top.b, top.r);
    // Both skylines show over large areas (grain moves colours a little).
    auto area = [&](int r, int g, int b) {
        // Every second pixel in both directions is sampled, 230400 in all, so 10000 hits are about
        // 4% of the frame. The two city colours are 45 apart in red, too far for one pixel to
        // match both within 16.
        int n = 0;
        for (int y = 0; y < kH; y += 2)
            for (int x = 0; x < kW; x += 2) n += rendertest::Near(PixelAt(f, x, y), r, g, b, 16);
        return n;
    };
    EXPECT_GT(area(0x4A, 0x45, 0x52), 10000);
    EXPECT_GT(area(0x1D, 0x1C, 0x24), 10000);
    Vector2 ballPx;
    // The ball shines brightest; the title's ink is there.
    ASSERT_TRUE(camera->WorldToPixel(ball->transform()->position(), ballPx));
    // The ball ends near pixel (640, 469) with a radius of about 8 pixels, so cutting the position
    // to whole numbers still hits it.
    EXPECT_GT(Luma(PixelAt(f, int(ballPx.x), int(ballPx.y))), 200);
    // The window stops at row 110, above the subtitle at 120, so the count covers the title alone.
    int ink = 0;
    for (int y = 48; y < 110; ++y)
        for (int x = 64; x < 600; ++x) ink += Luma(PixelAt(f, x, y)) > 200;
    EXPECT_GT(ink, 1000);
}

}  // namespace
