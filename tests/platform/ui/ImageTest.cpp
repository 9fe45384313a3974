/*
 * Checks which triangles a UI image adds to the draw list as a simple, filled, tiled or sliced
 * picture, and how colour, fade, groups, masks and the canvas switch change them. Each test
 * adjusts the fixture's one image, collects the result with Draw and mostly reduces it with
 * Measure to area, bounds and centroid, so it depends on the covered shape rather than on how it
 * is split into triangles. The expected numbers come from a 200 x 200 image in the middle of a
 * 1920 x 1080 screen: 40000 square pixels around (960, 540).
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"

using namespace platform;
using namespace uitest;

namespace {

class ImageTest : public ::testing::Test, public UiFixture {
public:
    void SetUp() override {
        canvas = MakeCanvas();
        // 200 x 200 at the screen centre: draw-list pixels 860..1060 by 440..640 (y down).
        image = MakeImage(canvas, "gauge", {0, 0}, {200, 200});
    }
    Canvas* canvas = nullptr;
    UIImage* image = nullptr;
};

// Which quarter of the image a point of the draw list lies in ("TR" = top right).
std::string Quarter(Vector2 p) {
    // With y growing downwards, the smaller y is the upper half. A point exactly on a centre line
    // counts as bottom or left.
    std::string s = p.y < 540 ? "T" : "B";
    return s + (p.x > 960 ? "R" : "L");
}

TEST_F(ImageTest, RadialFillOfAQuarterCoversOneQuadrant) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        const char* quarter;
    };
    // A clockwise sweep from the top runs into the right half, from the bottom into the left half
    // and from the left edge upwards; turning the other way mirrors this.
    const Case cases[] = {
        {FillMethod::Radial360, static_cast<int>(Origin360::Top), true, "TR"},
        {FillMethod::Radial360, static_cast<int>(Origin360::Top), false, "TL"},
        {FillMethod::Radial360, static_cast<int>(Origin360::Bottom), true, "BL"},
        {FillMethod::Radial360, static_cast<int>(Origin360::Right), false, "TR"},
        {FillMethod::Radial360, static_cast<int>(Origin360::Left), true, "TL"},
    };
    image->type = ImageType::Filled;
    // A quarter of a full turn is 90 degrees, which in a square covers exactly one 100 x 100
    // quadrant.
    image->fillAmount = 0.25f;
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        Coverage cov = Measure(Draw());
        SCOPED_TRACE(c.quarter);
        EXPECT_NEAR(cov.area, 100.0f * 100.0f, 1.0f);
        EXPECT_EQ(Quarter(cov.centroid), c.quarter);
        // Nothing strays outside the quadrant.
        EXPECT_EQ(Quarter(cov.min + Vector2{0.5f, 0.5f}), c.quarter);
        // The half-pixel step inwards keeps the bounds off the centre lines. A top-right quadrant
        // spans (960, 440) to (1060, 540), and its bare maximum y of 540 would count as bottom.
        EXPECT_EQ(Quarter(cov.max - Vector2{0.5f, 0.5f}), c.quarter);
    }
}

TEST_F(ImageTest, FillAmountsOfEveryMethodCoverTheirShare) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float share;
        // Expected centre of the covered area; {0, 0} means that the case checks the area alone.
        Vector2 centroid;
    };
    // A centroid lies half the filled length from the starting edge. Horizontal 0.3 fills 60 of
    // 200 pixels, so its centre is 30 in from x = 860 or 1060; vertical 0.25 fills 50, so its
    // centre is 25 from y = 640 for origin 0, the bottom, or from 440 for origin 1.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {860 + 30, 540}},
        {FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {1060 - 30, 540}},
        {FillMethod::Vertical, 0, true, 0.25f, 0.25f, {960, 640 - 25}},
        {FillMethod::Vertical, 1, true, 0.25f, 0.25f, {960, 440 + 25}},
        // Half of a half circle from the bottom edge, clockwise from the left: the left half.
        {FillMethod::Radial180, static_cast<int>(Origin180::Bottom), true, 0.5f, 0.5f, {910, 540}},
        {FillMethod::Radial180, static_cast<int>(Origin180::Bottom), false, 0.5f, 0.5f, {1010, 540}},
        {FillMethod::Radial360, 0, true, 0.75f, 0.75f, {0, 0}},
        {FillMethod::Radial360, 0, true, 1.0f, 1.0f, {960, 540}},
        {FillMethod::Radial90, static_cast<int>(Origin90::BottomLeft), true, 0.5f, 0.5f, {0, 0}},
    };
    image->type = ImageType::Filled;
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        Coverage cov = Measure(Draw());
        // The enum value is the index into the table of names, so a failure message names the
        // method.
        SCOPED_TRACE(std::string(EnumNames(c.method)[static_cast<size_t>(c.method)]) + " " +
                     std::to_string(c.origin));
        EXPECT_NEAR(cov.area, 40000.0f * c.share, 2.0f);
        if (c.centroid != Vector2{}) {
            EXPECT_NEAR(cov.centroid.x, c.centroid.x, 0.5f);
            EXPECT_NEAR(cov.centroid.y, c.centroid.y, 0.5f);
        }
    }
    // The image still has the settings of the last case. An amount of zero has to give no
    // triangles at all, not triangles without area.
    image->fillAmount = 0.0f;
    EXPECT_EQ(Measure(Draw()).triangles, 0u);
}

TEST_F(ImageTest, AShapeSpriteIsFilledAlongItsOutline) {
    image->sprite = UISprite::FromShape(Shape::Circle(50), "ring");
    // The native size is the diameter, so drawing at 200 x 200 doubles the radius to 100.
    EXPECT_EQ(image->sprite.size(), Vector2(100, 100));
    float full = Measure(Draw()).area;
    // The tolerance of 200 on about 31416 leaves room for an outline made of straight pieces.
    EXPECT_NEAR(full, 3.14159f * 100 * 100, 200.0f);  // stretched over 200 x 200
    // Fill method and direction stay at their defaults here, and the top-right result below
    // depends on them.
    image->type = ImageType::Filled;
    image->fillOrigin = static_cast<int>(Origin360::Top);
    image->fillAmount = 0.25f;
    Coverage quarter = Measure(Draw());
    // Comparing with the measured full area, not with pi, cancels the error of the straight-sided
    // outline.
    EXPECT_NEAR(quarter.area, full / 4, 1.0f);
    EXPECT_EQ(Quarter(quarter.centroid), "TR");
    // Swapped at run time for another picture.
    image->sprite = UISprite::FromShape(Shape::Rect({10, 10}));
    // The fill amount is still 0.25, but a simple image ignores it and covers the whole rectangle.
    image->type = ImageType::Simple;
    EXPECT_NEAR(Measure(Draw()).area, 40000.0f, 1.0f);
}

TEST_F(ImageTest, TiledSpritesRepeatAtNativeSizeAndAreCutAtTheEdge) {
    // A dotted line: a square dot of 16 in the middle of each 24-unit cell.
    UISprite dot = UISprite::FromShape(Shape::Rect({16, 16}), "dot");
    // The frame is larger than the shape and sets the size of the repeated cell. It leaves a
    // margin of 4 on each side of the dot.
    dot.frame = {24, 24};
    EXPECT_EQ(dot.size(), Vector2(24, 24));
    image->sprite = dot;
    image->type = ImageType::Tiled;
    image->rectTransform()->SetSizeDelta({24 * 3, 24});
    Coverage three = Measure(Draw());
    EXPECT_NEAR(three.area, 16 * 16 * 3, 0.5f);
    EXPECT_NEAR(three.max.x - three.min.x, 24 * 2 + 16, 1e-3f);  // gaps of 8 between dots
    // Half a cell more shows the first half of the next dot.
    image->rectTransform()->SetSizeDelta({24 * 3 + 12, 24});
    Coverage cut = Measure(Draw());
    // The extra 12 units hold a margin of 4 and then 8 units of the dot, which is 16 high: 768 +
    // 128 = 896.
    EXPECT_NEAR(cut.area, 16 * 16 * 3 + 8 * 16, 0.5f);
    // The covered span starts after the left margin of 4 and ends flush with the cut edge, so it
    // is 84 - 4 = 80 wide.
    EXPECT_NEAR(cut.max.x - cut.min.x, 24 * 3 + 12 - 4, 1e-3f);
    // The preferred width is that of one cell, however wide the rectangle is.
    EXPECT_FLOAT_EQ(image->preferredWidth(), 24);
}

TEST_F(ImageTest, SlicedBitmapsKeepTheirBorders) {
    auto bitmap = std::make_shared<Image>();
    bitmap->width = 30;
    bitmap->height = 30;
    bitmap->rgba.assign(30 * 30 * 4, 255);
    image->sprite = UISprite::FromBitmap(bitmap, "panel");
    // Borders of 10 on each side of a 30 x 30 bitmap leave a middle piece of 10 x 10.
    image->sprite.borderMin = {10, 10};
    image->sprite.borderMax = {10, 10};
    image->type = ImageType::Sliced;
    DrawList list = Draw();
    ASSERT_EQ(list.batches().size(), 1u);
    const DrawBatch& b = list.batches()[0];
    EXPECT_EQ(b.image, bitmap);
    // Three by three pieces of two triangles each make 54 indices.
    EXPECT_EQ(b.indices.size(), 9u * 6u);
    // The corner piece keeps 10 units and the first third of the bitmap.
    bool foundCorner = false;
    // The inner edge of the left border lies at x = 860 + 10 with u = 10 / 30. Plain stretching
    // would put that u at about x = 927 instead.
    for (const DrawVertex& v : b.vertices)
        if (std::fabs(v.position.x - 870) < 1e-3f && std::fabs(v.uv.x - 1.0f / 3.0f) < 1e-4f)
            foundCorner = true;
    EXPECT_TRUE(foundCorner);
    EXPECT_NEAR(Measure(list).area, 40000.0f, 1.0f);
}

TEST_F(ImageTest, OpacityMultipliesColourFadeAndGroupsAndMasksClip) {
    image->color = Color(1, 0.5f, 0.25f, 0.8f);
    image->SetAlpha(0.5f);
    // The group sits on the canvas object, above the image in the tree, so its alpha has to reach
    // the image as a descendant.
    CanvasGroup* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    DrawList list = Draw();
    ASSERT_EQ(list.batches().size(), 1u);
    Color c = list.batches()[0].vertices[0].color;
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_NEAR(c.a, 0.8f * 0.5f * 0.5f, 1e-6f);
    EXPECT_EQ(image->color.a, 0.8f);  // the fade never touches the colour
    outer->alpha = 0.0f;
    // An image with no opacity left is dropped from the list instead of being added as invisible
    // triangles.
    EXPECT_TRUE(Draw().batches().empty());
    // Without full alpha again, the mask part below would have no batch to look at.
    outer->alpha = 1.0f;

    RectTransform* view = MakeRect(canvas, "view", {0, 0}, {100, 50});
    view->gameObject()->AddComponent<RectMask2D>();
    image->transform()->SetParent(view->transform(), true);
    list = Draw();
    ASSERT_FALSE(list.batches().empty());
    // The mask shows as a clip rectangle on the batch. In draw-list pixels, 100 x 50 around (960,
    // 540) starts at 960 - 50 = 910 and 540 - 25 = 515.
    ClipRect clip = list.batches()[0].clip;
    ASSERT_TRUE(clip.active());
    EXPECT_FLOAT_EQ(clip.x, 910);
    EXPECT_FLOAT_EQ(clip.y, 515);
    EXPECT_FLOAT_EQ(clip.w, 100);
    EXPECT_FLOAT_EQ(clip.h, 50);
}

TEST_F(ImageTest, ADisabledCanvasDrawsNothing) {
    // This proves that there is something to draw, so the empty list below can be put down to the
    // switch.
    EXPECT_FALSE(Draw().batches().empty());
    canvas->SetEnabled(false);
    EXPECT_TRUE(Draw().batches().empty());
}

}  // namespace
