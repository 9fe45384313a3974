/*
 * Renders small scenes through the fixture's camera and render system and checks the resulting
 * pixels: shapes, sorting, perspective, blending, masks, grain, UI layers and screenshots. A case
 * typically places objects with Sprite, calls Frame to draw them, then converts world positions to
 * pixels with Px and Py. Changes to a sprite, mask, material or camera show up in the next Frame.
 * Screenshots depend on timing as well, since saving works at the end of a frame and fails outside
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "support/RenderFixture.h"
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiLayer.h"

using namespace platform;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::Rgba;

namespace {

class WorldRenderTest : public rendertest::RenderFixture {
protected:
    // Builds an object with a SpriteRenderer and returns the component. The caller need not free
    // it, but a test that draws several independent scenes must destroy the object itself, as the
    // sorting test does.
    SpriteRenderer* Sprite(Shape shape, Vector3 position, int order = 0) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(position);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->shape = std::move(shape);
        sr->sortingOrder = order;
        return sr;
    }
    // Takes world coordinates and compares with the fixture's clear colour, so it does not suit
    // tests that set backgroundColor to black; those compare with numbers directly.
    bool IsBackground(const Image& f, float x, float y) { return Near(PixelAt(f, Px(x), Py(y)), 10, 20, 30); }
};

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

TEST_F(WorldRenderTest, PolygonLandsOnItsPixelsOverTheBackground) {
    // Corners at plus and minus 1 moved to (4, 2) cover x 3 to 5 and y 1 to 3. The samples at 5.3
    // and 3.3 sit just outside, (-4, -2) would catch a mirrored position, and (0, 0) one that was
    // ignored.
    Sprite(Shape::Polygon({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, kRed), {4, 2, 0});
    const Image& f = Frame();
    ASSERT_EQ(f.width, kW);
    ASSERT_EQ(f.height, kH);
    EXPECT_TRUE(Near(PixelAt(f, Px(4), Py(2)), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(f, Px(4.8f), Py(1.2f)), 255, 0, 0));
    EXPECT_TRUE(IsBackground(f, 5.3f, 2));
    EXPECT_TRUE(IsBackground(f, 4, 3.3f));
    EXPECT_TRUE(IsBackground(f, -4, -2));
    EXPECT_TRUE(IsBackground(f, 0, 0));
}

TEST_F(WorldRenderTest, ConcavePolygonLeavesItsNotchEmpty) {
    // A "U": the notch between the arms must show the background.
    Sprite(Shape::Polygon({{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}}, kGreen), {-1.5f, -1.5f, 0});
    // Shifted by -1.5, the arms cover x -1.5 to -0.5 and 0.5 to 1.5, and the notch between them is
    // open above y = -0.5. Filling the outline as a simple triangle fan would paint over it.
    const Image& f = Frame();
    EXPECT_TRUE(Near(PixelAt(f, Px(-1.0f), Py(1.0f)), 0, 255, 0));  // left arm
    EXPECT_TRUE(Near(PixelAt(f, Px(1.0f), Py(1.0f)), 0, 255, 0));   // right arm
    EXPECT_TRUE(Near(PixelAt(f, Px(0.0f), Py(-1.0f)), 0, 255, 0));  // base
    EXPECT_TRUE(IsBackground(f, 0.0f, 0.8f));                        // notch
    EXPECT_TRUE(IsBackground(f, 0.0f, 1.3f));
}

TEST_F(WorldRenderTest, SortingOrderThenDepthDecideWhatIsOnTop) {
    struct Case {
        const char* name;
        int orderA, orderB;
        float zA, zB;
        bool aOnTop;
    };
    const Case cases[] = {
        {"higher order wins although farther", 2, 1, 5.0f, 0.0f, true},
        {"lower order loses although nearer", 0, 1, -2.0f, 0.0f, false},
        {"same order: nearer on top", 0, 0, -1.0f, 0.0f, true},
        {"same order: farther below", 0, 0, 1.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        // Both squares cover the centre of the view, so that one pixel tells which was drawn last.
        // A smaller z is nearer, as the camera looks from negative z.
        SpriteRenderer* a = Sprite(Shape::Rect({20, 20}, kRed), {0, 0, c.zA}, c.orderA);
        SpriteRenderer* b = Sprite(Shape::Rect({20, 20}, kBlue), {0, 0, c.zB}, c.orderB);
        const Image& f = Frame();
        Rgba centre = PixelAt(f, kW / 2, kH / 2);
        EXPECT_TRUE(c.aOnTop ? Near(centre, 255, 0, 0) : Near(centre, 0, 0, 255)) << c.name;
        // Removed at once rather than at a later frame, or the squares of this case would still be
        // drawn in the next one.
        DestroyImmediate(a->gameObject());
        DestroyImmediate(b->gameObject());
    }
}

TEST_F(WorldRenderTest, FartherLayersShiftLessWithTheCamera) {
    // At z = +10 (20 units away) a unit covers half the pixels it covers at z = 0.
    Sprite(Shape::Rect({4, 4}, kGreen), {8, 0, 10});
    camera->transform()->SetPosition({4, 0, -10});
    const Image& f = Frame();
    const float farPixelsPerUnit = kPixelsPerUnit / 2.0f;
    // Turns an offset from the camera's axis at the far depth into a pixel column. The sprite at x
    // = 8 is 4 units from a camera at x = 4 and reaches 2 units to each side, so offsets of 1.5
    // from its centre hit it and 2.5 miss.
    auto x = [&](float units) { return static_cast<int>(kW / 2.0f + units * farPixelsPerUnit); };
    EXPECT_TRUE(Near(PixelAt(f, x(8 - 4), kH / 2), 0, 255, 0));
    EXPECT_TRUE(Near(PixelAt(f, x(8 - 4 + 1.5f), kH / 2), 0, 255, 0));
    EXPECT_TRUE(Near(PixelAt(f, x(8 - 4 + 2.5f), kH / 2), 10, 20, 30));
    EXPECT_TRUE(Near(PixelAt(f, x(8 - 4 - 2.5f), kH / 2), 10, 20, 30));
}

TEST_F(WorldRenderTest, AlphaBlendsOverWhatIsBelow) {
    camera->backgroundColor = Color::black();
    Sprite(Shape::Rect({4, 4}, {1, 1, 1, 0.5f}), {0, 0, 0});
    // Created second but drawn first because of its order -1, so the half-transparent white square
    // blends over it.
    Sprite(Shape::Circle(1, {1, 0, 0, 1}), {0, 0, 0}, -1);
    const Image& f = Frame();
    // x = 1.5 is inside the square, which reaches 2, but outside the circle of radius 1: white at
    // half alpha over black gives 128. At the centre the red below keeps red at 255, while green
    // and blue come only from the white.
    Rgba over = PixelAt(f, Px(1.5f), Py(0));
    EXPECT_NEAR(over.r, 128, 3);
    Rgba overRed = PixelAt(f, Px(0), Py(0));
    EXPECT_NEAR(overRed.r, 255, 3);
    EXPECT_NEAR(overRed.g, 128, 3);
}

TEST_F(WorldRenderTest, TintAndGradientsColourThePicture) {
    Sprite(Shape::Rect({8, 8}).SetVerticalGradient(Color::black(), Color::white()), {-5, 0, 0});
    SpriteRenderer* tinted = Sprite(Shape::Rect({2, 2}, Color::white()), {5, 0, 0});
    tinted->color = {0, 1, 0, 1};
    const Image& f = Frame();
    // The gradient runs over y -4 to 4. At -3.5 it has gone 0.5 / 8 = 0.06 of the way, about 16 of
    // 255, and at 3.5 about 0.94, or 239.
    Rgba low = PixelAt(f, Px(-5), Py(-3.5f));
    Rgba mid = PixelAt(f, Px(-5), Py(0));
    Rgba high = PixelAt(f, Px(-5), Py(3.5f));
    EXPECT_LT(low.r, 25);
    EXPECT_NEAR(mid.r, 128, 6);
    EXPECT_GT(high.r, 230);
    // The renderer's colour multiplies the shape's own, so white tinted green comes out as pure
    // green.
    EXPECT_TRUE(Near(PixelAt(f, Px(5), Py(0)), 0, 255, 0));
}

TEST_F(WorldRenderTest, RadialLightIsBrightestAtItsPivotAndFadesIntoTheBackground) {
    camera->backgroundColor = Color::black();
    Sprite(Shape::Circle(3.0f).SetRadialGradient({1, 1, 1, 1}, {1, 1, 1, 0}), {0, 0, 0});
    const Image& f = Frame();
    // One above the largest channel value, so the first sample passes the strictly falling check
    // even at 255.
    int previous = 256;
    for (float x : {0.0f, 0.75f, 1.5f, 2.25f, 2.9f}) {
        Rgba p = PixelAt(f, Px(x), Py(0));
        EXPECT_LT(p.r, previous) << "at x " << x;
        previous = p.r;
    }
    EXPECT_GT(PixelAt(f, Px(0), Py(0)).r, 240);
    // At 2.9 of a radius of 3 the alpha has dropped to about 0.03, which leaves roughly 8 of 255
    // if the fade is linear.
    EXPECT_LT(PixelAt(f, Px(0), Py(2.9f)).r, 12);  // no rim at the edge
    EXPECT_TRUE(Near(PixelAt(f, Px(3.2f), Py(0)), 0, 0, 0));
}

TEST_F(WorldRenderTest, NegativeScaleMirrorsTheShape) {
    // A right triangle filling the lower-left half of its box.
    SpriteRenderer* sr = Sprite(Shape::Polygon({{-2, -2}, {2, -2}, {-2, 2}}, kRed), {0, 0, 0});
    const Image& before = Frame();
    EXPECT_TRUE(Near(PixelAt(before, Px(-1.5f), Py(-1.0f)), 255, 0, 0));
    EXPECT_TRUE(IsBackground(before, 1.5f, 1.0f));
    // Mirroring in x also reverses the winding of the triangle, so a renderer that culled back
    // faces would lose it. Both samples taken afterwards change sides: (1.5, -1) was empty before,
    // and (-1.5, 1) was filled.
    sr->transform()->SetLocalScale({-1, 1, 1});
    const Image& after = Frame();
    EXPECT_TRUE(Near(PixelAt(after, Px(1.5f), Py(-1.0f)), 255, 0, 0));
    EXPECT_TRUE(IsBackground(after, -1.5f, 1.0f));
}

TEST_F(WorldRenderTest, CirclesRoundedBoxesAndLinesCoverTheirOutlines) {
    Sprite(Shape::Circle(1.5f, kRed), {-5, 2, 0});
    Sprite(Shape::RoundedRect({3, 2}, 0.8f, kGreen), {0, 2, 0});
    Sprite(Shape::Line({{-2, 0}, {2, 0}}, 0.4f, kBlue), {0, -3, 0});
    const Image& f = Frame();
    EXPECT_TRUE(Near(PixelAt(f, Px(-5), Py(2)), 255, 0, 0));
    // The offset (1.3, 1.3) is 1.84 from the centre, beyond the radius of 1.5 but still within the
    // bounding box.
    EXPECT_TRUE(IsBackground(f, -5 + 1.3f, 2 + 1.3f));  // corner of the circle's box
    EXPECT_TRUE(Near(PixelAt(f, Px(0), Py(2)), 0, 255, 0));
    // The corner arc is centred at (0.7, 2.2) with radius 0.8. This point is about 1.06 away from
    // it, yet inside the 3 x 2 box.
    EXPECT_TRUE(IsBackground(f, 1.45f, 2.95f));  // rounded-off corner
    EXPECT_TRUE(Near(PixelAt(f, Px(1.3f), Py(2.0f)), 0, 255, 0));
    EXPECT_TRUE(Near(PixelAt(f, Px(1), Py(-3)), 0, 0, 255));
    EXPECT_TRUE(IsBackground(f, 1, -3.5f));
}

TEST_F(WorldRenderTest, SlicedAndTiledSpritesFillTheirSize) {
    SpriteRenderer* sliced = Sprite(Shape::RoundedRect({1, 1}, 0.2f, kGreen), {-4, 0, 0});
    sliced->drawMode = SpriteDrawMode::Sliced;
    sliced->SetSize({4, 2});
    EXPECT_EQ(sliced->size(), Vector2(4, 2));
    SpriteRenderer* tiled = Sprite(Shape::Circle(0.5f, kRed), {4, 0, 0});
    tiled->drawMode = SpriteDrawMode::Tiled;
    tiled->SetSize({3.5f, 1});
    SpriteRenderer* simple = Sprite(Shape::Circle(0.5f, kRed), {0, -6, 0});
    simple->SetSize({9, 9});
    EXPECT_EQ(simple->size(), Vector2(1, 1));  // Simple draws the shape as it is
    const Image& f = Frame();
    // The sliced box spans x -6 to -2. Sampling at half height near its left edge keeps clear of
    // the rounded corners.
    EXPECT_TRUE(Near(PixelAt(f, Px(-5.9f), Py(0)), 0, 255, 0));
    EXPECT_TRUE(IsBackground(f, -6.3f, 0));
    // Four circles from x = 2.25: centres 2.75, 3.75, 4.75, and a half one at 5.75.
    EXPECT_TRUE(Near(PixelAt(f, Px(2.75f), Py(0)), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(f, Px(4.75f), Py(0)), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(f, Px(5.6f), Py(0)), 255, 0, 0));
    // A whole fourth circle would reach x = 6.25 and cover this point, so background here proves
    // the cut at 5.75.
    EXPECT_TRUE(IsBackground(f, 5.9f, 0));  // the last tile is cut at the edge
    EXPECT_NEAR(tiled->worldBounds().size().x, 3.5f, 1e-5f);
}

TEST_F(WorldRenderTest, MasksClipTheirSortingRangeInsideOrOutside) {
    GameObject* maskObject = GameObject::Create("Mask");
    auto* mask = maskObject->AddComponent<SpriteMask>();
    // Centred on the origin, the mask covers -2 to 2 both ways. Orders 1 and 2 fall in its range
    // of 0 to 5, while order 9 does not.
    mask->size = {4, 4};
    mask->backSortingOrder = 0;
    mask->frontSortingOrder = 5;
    SpriteRenderer* inside = Sprite(Shape::Rect({6, 2}, kRed), {0, 3, 0}, 1);
    inside->transform()->SetPosition({0, 1, 0});
    inside->maskInteraction = MaskInteraction::VisibleInsideMask;
    SpriteRenderer* outside = Sprite(Shape::Rect({6, 1}, kGreen), {0, -1, 0}, 2);
    outside->maskInteraction = MaskInteraction::VisibleOutsideMask;
    SpriteRenderer* outOfRange = Sprite(Shape::Rect({6, 1}, kBlue), {0, -4, 0}, 9);
    outOfRange->maskInteraction = MaskInteraction::VisibleOutsideMask;
    outOfRange->transform()->SetPosition({0, -1.8f, 0});

    const Image& f = Frame();
    EXPECT_TRUE(Near(PixelAt(f, Px(1.5f), Py(1)), 255, 0, 0));
    // The red bar reaches x = 3, so only the mask's edge at 2 can hide it here. The green bar is
    // the reverse: gone at 1.5 and present at 2.5.
    EXPECT_TRUE(IsBackground(f, 2.5f, 1));
    EXPECT_TRUE(IsBackground(f, 1.5f, -1));
    EXPECT_TRUE(Near(PixelAt(f, Px(2.5f), Py(-1)), 0, 255, 0));
    EXPECT_TRUE(Near(PixelAt(f, Px(-2.8f), Py(-1)), 0, 255, 0));
    EXPECT_TRUE(Near(PixelAt(f, Px(1.5f), Py(-1.8f)), 0, 0, 255));  // beyond the range: not masked

    mask->SetEnabled(false);
    const Image& g = Frame();
    EXPECT_TRUE(IsBackground(g, 2.5f, 1));                            // inside-only with no mask: hidden
    EXPECT_TRUE(Near(PixelAt(g, Px(1.5f), Py(-1)), 0, 255, 0));  // outside-only with no mask: whole
}

TEST_F(WorldRenderTest, GrainOverlaysTheWorldAndFollowsItsParameters) {
    auto material = std::make_shared<Material>();
    material->SetFloat("_GrainPosition", 0.1f);
    material->SetFloat("_GrainAlpha", 1.0f);
    camera->postProcessMaterial = material;
    // Difference between the brightest and darkest green value over 64 pixels of one row. The
    // scene has no sprites, so a flat background gives 0 and a larger spread comes from the grain.
    auto spread = [](const Image& f) {
        int lo = 255, hi = 0;
        for (int x = 0; x < 64; ++x) {
            int v = PixelAt(f, x, 20).g;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    };
    // Copied rather than held by reference, because it is compared with a frame drawn later.
    Image grained = Frame();
    EXPECT_GT(spread(grained), 10);
    // The camera shares this material, so a changed value reaches the next frame without assigning
    // it again.
    material->SetFloat("_GrainPosition", 0.35f);
    Image moved = Frame();
    EXPECT_NE(grained.rgba, moved.rgba);
    material->SetFloat("_GrainAlpha", 0.0f);
    EXPECT_EQ(spread(Frame()), 0);
}

class SolidLayer : public UiLayer {
public:
    void Draw(DrawList& list) override { list.AddRect({0, 0}, {40, 30}, Color::white()); }
};

// Saves a screenshot from inside a running frame. Take only starts the coroutine, which then waits
// for the end of the frame; render must be set beforehand, and saved stays false until a frame has
// carried the coroutine through.
class ScreenshotTaker : public Behaviour {
    CF_COMPONENT(ScreenshotTaker)
public:
    RenderSystem* render = nullptr;
    bool saved = false;
    void Take() { StartCoroutine(Capture()); }
    Routine Capture() {
        co_await WaitForEndOfFrame{};
        saved = render->SaveScreenshot(RenderSystem::ScreenshotPath());
    }
};

TEST_F(WorldRenderTest, UiLayersDrawOverTheWorldAndCanBeHidden) {
    // Large enough to put red under the layer's corner, so (10, 10) is white when the layer is
    // drawn and red when it is not.
    Sprite(Shape::Rect({40, 40}, kRed), {0, 0, 0});
    SolidLayer layer;
    render->AddLayer(&layer);
    EXPECT_TRUE(Near(PixelAt(Frame(), 10, 10), 255, 255, 255));
    render->SetUiHidden(true);
    EXPECT_TRUE(Near(PixelAt(Frame(), 10, 10), 255, 0, 0));
    // Hiding is switched off before the layer is removed, so the last check shows the effect of
    // the removal alone.
    render->SetUiHidden(false);
    render->RemoveLayer(&layer);
    EXPECT_TRUE(Near(PixelAt(Frame(), 10, 10), 255, 0, 0));
}

// PNG stores its integers with the highest byte first: 00 00 03 20 reads as 3 * 256 + 32 = 800.
uint32_t BigEndian(const unsigned char* p) { return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

TEST_F(WorldRenderTest, ScreenshotAtTheEndOfTheFrameIsA24BitPngOfWhatIsShown) {
    std::string dir = ::testing::TempDir() + "render-shot";
    Application::SetCacheDir(dir);
    Sprite(Shape::Rect({40, 40}, kRed), {0, 0, 0});
    SolidLayer layer;
    render->AddLayer(&layer);
    auto* taker = GameObject::Create("Shooter")->AddComponent<ScreenshotTaker>();
    taker->render = render;
    Frame();
    taker->Take();
    Frame();
    // Taken out ahead of the assertion below, which leaves the test on failure and would otherwise
    // strand a pointer to the stack object in the render system.
    render->RemoveLayer(&layer);
    ASSERT_TRUE(taker->saved);
    EXPECT_EQ(RenderSystem::ScreenshotPath(), dir + "/cinderfairway.png");
    std::ifstream in(RenderSystem::ScreenshotPath(), std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // The 8-byte signature and the 25-byte header chunk make 33 bytes, so a real picture must be
    // longer. Within that chunk the data follows 4 bytes of length and 4 of type, which puts the
    // width at 16, the height at 20, the depth at 24 and the colour type at 25.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    EXPECT_EQ(BigEndian(&bytes[16]), static_cast<uint32_t>(kW));
    EXPECT_EQ(BigEndian(&bytes[20]), static_cast<uint32_t>(kH));
    EXPECT_EQ(bytes[24], 8);  // bits per channel
    EXPECT_EQ(bytes[25], 2);  // colour type 2: RGB, no alpha
}

TEST_F(WorldRenderTest, RequestedScreenshotIsTakenAtTheEndOfTheNextFrame) {
    std::string path = ::testing::TempDir() + "render-request/shot.png";
    // A file left by an earlier run would let the final check pass without a new save.
    std::remove(path.c_str());
    int calls = 0;
    bool outcome = false;
    render->RequestScreenshot(path, [&](bool saved) {
        ++calls;
        outcome = saved;
    });
    Frame();
    // The second frame shows that a request is used up by one screenshot and does not call back
    // again.
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(outcome);
    EXPECT_TRUE(std::ifstream(path).good());
}

TEST_F(WorldRenderTest, SpriteShapeCanBeSwappedAtRunTime) {
    SpriteRenderer* sr = Sprite(Shape::Rect({2, 2}, kRed), {0, 0, 0});
    EXPECT_TRUE(Near(PixelAt(Frame(), Px(0.9f), Py(0.9f)), 255, 0, 0));
    sr->shape = Shape::Circle(1.0f, kBlue);
    const Image& f = Frame();
    EXPECT_TRUE(Near(PixelAt(f, Px(0), Py(0)), 0, 0, 255));
    // (0.9, 0.9) lies inside the old 2 x 2 square but about 1.27 from the centre, beyond the
    // circle's radius of 1.
    EXPECT_TRUE(IsBackground(f, 0.9f, 0.9f));  // the square's corner is gone
    sr->shape.SetColor(kGreen);
    EXPECT_TRUE(Near(PixelAt(Frame(), Px(0), Py(0)), 0, 255, 0));
}

TEST_F(WorldRenderTest, ScreenshotOutsideAFrameFailsWithAnError) {
    EXPECT_FALSE(render->SaveScreenshot(::testing::TempDir() + "never.png"));
    // A render system on which no frame has been run must refuse with false too, just like the
    // fixture's own between frames.
    RenderSystem noPicture;
    EXPECT_FALSE(noPicture.SaveScreenshot(::testing::TempDir() + "never.png"));
}

}  // namespace
