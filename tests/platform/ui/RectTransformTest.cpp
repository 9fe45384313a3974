/*
 * Checks how anchors, pivot, size, rotation, scale and the canvas factor turn into rectangles on
 * screen, and how screen points are mapped back into an element. The tests build small trees under
 * a canvas, change properties and compare the answers with fixed numbers. Screen points have y up
 * with (0, 0) at the lower left, unlike the draw list. The last test asks the same questions with
 * and without a live ScreenCache and expects equal answers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiTestSupport.h"

using namespace platform;
using namespace uitest;

namespace {

class RectTransformTest : public ::testing::Test, public UiFixture {};

// Compares each component on its own; the default tolerance takes up float rounding.
void ExpectNear(Vector2 a, Vector2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST(CanvasScaleTest, ScaleFactorIsScreenWidthOverTheReferenceWidth) {
    struct Case {
        int width, height;
        float scale;
    };
    for (Case c : {Case{1920, 1080, 1.0f}, Case{960, 540, 0.5f}, Case{1280, 720, 1280.0f / 1920.0f}}) {
        // The constructor sets the screen size, so each case needs its own fixture, made before
        // its canvas.
        UiFixture ui(c.width, c.height);
        Canvas* canvas = ui.MakeCanvas();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        // The reference width is fixed and the height follows the screen: 720 / (1280 / 1920) =
        // 1080.
        ExpectNear(canvas->referenceSize(), {1920.0f, c.height / c.scale});
        // A full-screen child covers the screen in pixels.
        RectTransform* full = ui.MakeRect(canvas, "full", {}, {});
        // With anchors on opposite corners of the parent and a size delta of zero, the rectangle
        // is exactly the parent's.
        full->SetAnchors({0, 0}, {1, 1});
        Rect r = full->screenRect();
        ExpectNear(r.min(), {0, 0});
        ExpectNear(r.max(), {static_cast<float>(c.width), static_cast<float>(c.height)});
        // A factor set by hand replaces the one derived from the screen width, and the reference
        // size is then the screen size divided by it.
        canvas->SetScaleFactor(2.0f);
        ExpectNear(canvas->referenceSize(), {c.width / 2.0f, c.height / 2.0f});
    }
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    Canvas* canvas = MakeCanvas();
    // Anchored to the top-right corner, pivot at its own top-right.
    RectTransform* corner = MakeRect(canvas, "corner", {-10, -20}, {200, 100});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    Rect local = corner->rect();
    // The local rectangle is measured from the pivot. With the pivot at the top right, all of it
    // lies at negative coordinates.
    EXPECT_EQ(local, Rect(-200, -100, 200, 100));
    Rect s = corner->screenRect();
    ExpectNear(s.min(), {1920 - 10 - 200, 1080 - 20 - 100});
    ExpectNear(s.max(), {1910, 1060});

    // Stretching anchors follow the parent's size.
    RectTransform* panel = MakeRect(canvas, "panel", {0, 0}, {400, 300});
    RectTransform* inner = MakeRect(panel, "inner", {0, 0}, {-20, -20});
    // Between separate anchors the size delta is added to the distance between them: 400 - 20 =
    // 380 and 300 - 20 = 280.
    inner->SetAnchors({0, 0}, {1, 1});
    ExpectNear(inner->size(), {380, 280});
    panel->SetSizeDelta({600, 300});
    ExpectNear(inner->size(), {580, 280});
    ExpectNear(inner->screenRect().min(), {960 - 290, 540 - 140});
    // The minimum offset is the distance of the lower-left corner from its anchor, here the
    // panel's lower-left corner at (660, 390) on screen.
    inner->SetOffsetMin({30, 10});
    ExpectNear(inner->offsetMin(), {30, 10});
    ExpectNear(inner->screenRect().min(), {960 - 300 + 30, 540 - 150 + 10});

    corner->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40);
    EXPECT_FLOAT_EQ(corner->rect().height, 40);
}

TEST_F(RectTransformTest, PositionSetOnTheTransformBecomesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "panel", {100, 50}, {400, 300});
    RectTransform* child = MakeRect(panel, "child", {0, 0}, {10, 10});
    child->SetAnchors({0, 0}, {0, 0});  // the panel's lower-left corner
    ExpectNear(child->anchoredPosition(), {0, 0});
    // The local position is measured from the parent's pivot in its middle, so a child on the left
    // edge of a 400 wide panel has x = -200 although its anchored position is 0.
    EXPECT_NEAR(child->transform()->localPosition().x, -200, 1e-3f);
    child->transform()->SetLocalPosition({-150, -100, 0});
    // The anchor lies at (-200, -150) from the panel's pivot, so the new local position is (50,
    // 50) away from it.
    ExpectNear(child->anchoredPosition(), {50, 50});
    ExpectNear(child->screenRect().center(), {960 + 100 - 150, 540 + 50 - 100});
}

TEST_F(RectTransformTest, RotationsAndTheMirroringTurnMapScreenPointsBack) {
    Canvas* canvas = MakeCanvas();
    RectTransform* arrow = MakeRect(canvas, "arrow", {0, 0}, {200, 20});
    // The anchored position stays at zero, so the pivot stays at (960, 540) and the rectangle now
    // spans x from 960 to 1160.
    arrow->SetPivot({0, 0.5f});  // grows to the right from the centre
    EXPECT_TRUE(arrow->ContainsScreenPoint({1100, 540}));
    EXPECT_FALSE(arrow->ContainsScreenPoint({900, 540}));

    // 180° about y mirrors: the arrow now runs to the left.
    arrow->transform()->SetLocalEulerAngles({0, 180, 0});
    EXPECT_FALSE(arrow->ContainsScreenPoint({1100, 540}));
    EXPECT_TRUE(arrow->ContainsScreenPoint({900, 540}));
    Vector2 local;
    ASSERT_TRUE(arrow->ScreenPointToLocalPoint({900, 545}, local));
    // The point is 60 left of the pivot, which is forward along the turned arrow. A turn about y
    // leaves the height of 5 alone.
    ExpectNear(local, {60, 5});

    // 90° about z: it points up.
    arrow->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(arrow->ContainsScreenPoint({960, 700}));
    ASSERT_TRUE(arrow->ScreenPointToLocalPoint({955, 700}, local));
    // The arrow's own x axis now points up and its y axis left: 700 - 540 = 160 along it and 960 -
    // 955 = 5 across.
    ExpectNear(local, {160, 5});
    Vector3 corners[4];
    arrow->GetWorldCorners(corners);
    // Corner 2 is the upper right one, (200, 10) in the arrow's own space. The quarter turn takes
    // it to (-10, 200) from the pivot.
    ExpectNear(Vector2(corners[2]), {950, 740});

    // Scale counts, and a half-size canvas halves everything on screen.
    arrow->transform()->SetLocalEulerAngles({});
    arrow->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // At half scale the arrow is 100 long and ends at x = 1060, between the two points.
    EXPECT_TRUE(arrow->ContainsScreenPoint({1055, 540}));
    EXPECT_FALSE(arrow->ContainsScreenPoint({1065, 540}));
    canvas->SetScaleFactor(0.5f);
    // Both halves multiply: 200 x 20 becomes 50 x 5 on screen, and half of that height lies above
    // the pivot.
    ExpectNear(arrow->screenRect().max(), {960 + 50, 540 + 2.5f});

    // Seen edge-on it contains nothing.
    arrow->transform()->SetLocalEulerAngles({0, 90, 0});
    // The point is the pivot itself, which would be a hit at any turn that leaves the arrow some
    // width on screen.
    EXPECT_FALSE(arrow->ContainsScreenPoint({960, 540}));
}

// Inside a screen cache the answers follow every change made meanwhile: each
// question gives what it gives without the cache.
TEST_F(RectTransformTest, AScreenCacheAnswersAsWithoutOneThroughChanges) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "panel", {100, 50}, {400, 300});
    RectTransform* button = MakeRect(panel, "button", {-50, 20}, {80, 40});
    // An object without a rectangle sits between button and icon, so the icon's place also depends
    // on a plain transform.
    GameObject* holder = GameObject::Create("no rectangle");
    holder->transform()->SetParent(button->transform(), false);
    RectTransform* icon = MakeRect(holder->transform(), "icon", {5, 5}, {10, 10});
    auto answers = [&] {
        std::vector<float> out;
        for (RectTransform* rt : {panel, button, icon}) {
            Rect r = rt->screenRect();
            out.insert(out.end(), {r.xMin(), r.yMin(), r.width, r.height});
        }
        return out;
    };
    // The changes pile up on one tree and touch size, scale, position, canvas factor, an added
    // component and the parent, so their order matters.
    const std::function<void()> changes[] = {
        [&] { panel->SetSizeDelta({500, 300}); },
        [&] { panel->transform()->SetLocalScale({2, 2, 1}); },
        [&] { button->transform()->SetLocalPosition({-70, 0, 0}); },
        [&] { holder->transform()->SetLocalPosition({30, 0, 0}); },
        [&] { canvas->SetScaleFactor(0.5f); },
        [&] { holder->AddComponent<RectTransform>()->SetSizeDelta({40, 40}); },
        [&] { icon->transform()->SetParent(panel->transform(), false); },
    };
    std::vector<float> last = answers();
    for (const auto& change : changes) {
        std::vector<float> inCache, again;
        {
            RectTransform::ScreenCache cache;
            // Without this call the cache would be empty at the change, and an outdated entry
            // could not show up.
            answers();  // known to the cache before the change
            change();
            inCache = answers();
            // The second round may be answered from what the first one stored after the change, so
            // it is checked as well.
            again = answers();
        }
        // Asked after the inner scope has ended the cache, this gives the reference values.
        std::vector<float> plain = answers();
        EXPECT_EQ(inCache, plain);
        EXPECT_EQ(again, plain);
        // A change without effect would let outdated answers pass as correct.
        EXPECT_NE(plain, last) << "each change moves something";
        last = plain;
    }
}

}  // namespace
