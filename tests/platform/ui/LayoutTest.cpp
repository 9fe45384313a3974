/*
 * Checks where layout groups and size fitters place their children, how large they make them, and
 * when the frame loop repeats that work. Each test adds a group component to one 600 x 200
 * rectangle, fills it with children and reads back corners and sizes. New settings show in the
 * rectangles only after a layout pass, so a test forces a rebuild, draws or runs a frame before it
 * reads. The last test also counts rebuilds and compares what the frames produced with a forced
 * rebuild.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace platform;
using namespace uitest;

namespace {

class LayoutTest : public ::testing::Test, public UiFixture {
public:
    void SetUp() override {
        canvas = MakeCanvas();
        // 600 x 200 with its upper-left corner at screen (660, 640).
        group = MakeRect(canvas, "strip", {0, 0}, {600, 200});
    }
    // The 10 x 10 rectangle is only a starting size. The sizes that the group asks for are the
    // preferred values on the LayoutElement.
    RectTransform* Child(const std::string& name, float preferredWidth, float preferredHeight = 40) {
        RectTransform* rt = MakeRect(group, name, {0, 0}, {10, 10});
        LayoutElement* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->preferredWidthValue = preferredWidth;
        e->preferredHeightValue = preferredHeight;
        return rt;
    }
    // A child's upper-left corner relative to the group's upper-left corner (y down).
    static Vector2 Corner(RectTransform* rt) {
        // Screen rectangles have y up, so the upper edge is yMax and the difference is turned
        // round to grow downwards. The constants hold only while one unit is one pixel and the
        // group keeps its upper-left corner at (660, 640).
        Rect r = rt->screenRect();
        return {r.xMin() - 660, 640 - r.yMax()};
    }
    Canvas* canvas = nullptr;
    RectTransform* group = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenByTheirPreferredWidths) {
    auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Left and right padding are 10 each, top and bottom 5 each.
    h->padding = {10, 10, 5, 5};
    h->spacing = 5;
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = false;
    RectTransform* a = Child("a", 50);
    RectTransform* b = Child("b", 100, 60);
    RectTransform* c = Child("c", 30);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // Each child starts where the one before it ends plus the spacing: 10, then 10 + 50 + 5 = 65,
    // then 65 + 100 + 5 = 170.
    EXPECT_EQ(Corner(a), Vector2(10, 5));
    EXPECT_EQ(Corner(b), Vector2(65, 5));
    EXPECT_EQ(Corner(c), Vector2(170, 5));
    EXPECT_EQ(b->rect().size(), Vector2(100, 60));
    // The measured size of the row.
    EXPECT_FLOAT_EQ(h->preferredWidth(), 10 + 50 + 5 + 100 + 5 + 30 + 10);
    // Across the row only the tallest child counts, here b with 60.
    EXPECT_FLOAT_EQ(h->preferredHeight(), 5 + 60 + 5);

    // Centred, and an ignored or inactive child takes no room.
    h->childAlignment = TextAnchor::MiddleCenter;
    b->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = true;
    c->gameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // Only a is left, and a single child has no spacing around it: 10 + 50 + 10.
    EXPECT_FLOAT_EQ(h->preferredWidth(), 70);
    // Inside the padding the row has 580 x 190. Centring a 50 x 40 child there puts its corner at
    // 10 + 265 = 275 and 5 + 75 = 80.
    EXPECT_EQ(Corner(a), Vector2(10 + (580 - 50) * 0.5f, 5 + (190 - 40) * 0.5f));

    // Expanding children share the room left over.
    b->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = false;
    h->childForceExpandWidth = true;
    h->childAlignment = TextAnchor::UpperLeft;
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // c is still inactive, so two children and one gap count. 580 - 5 - 150 leaves 425, which
    // gives each child 212.5 on top of its preferred width.
    float share = (580 - 5 - 150) / 2.0f;
    EXPECT_FLOAT_EQ(a->rect().width, 50 + share);
    EXPECT_FLOAT_EQ(Corner(b).x, 10 + 50 + share + 5);
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    auto* g = group->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {40, 20};
    g->spacing = {2, 3};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    std::vector<RectTransform*> cells;
    // Five cells in two columns make three rows, the last one half full. Their own size of 1 x 1
    // is replaced by the cell size.
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect(group, "cell" + std::to_string(i), {0, 0}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // One column step is 40 + 2 = 42 and one row step 20 + 3 = 23, so cell 4 in the third row
    // starts at y = 46.
    EXPECT_EQ(Corner(cells[0]), Vector2(0, 0));
    EXPECT_EQ(Corner(cells[1]), Vector2(42, 0));
    EXPECT_EQ(Corner(cells[2]), Vector2(0, 23));
    EXPECT_EQ(Corner(cells[4]), Vector2(0, 46));
    EXPECT_EQ(cells[3]->rect().size(), Vector2(40, 20));
    // Three rows have only two gaps between them, which gives 66.
    EXPECT_FLOAT_EQ(g->preferredHeight(), 3 * 20 + 2 * 3);

    // The two settings do different jobs: the start corner makes the first cell of a row the
    // rightmost one, and the alignment moves the block, 82 wide, to the right edge of the group.
    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    g->childAlignment = TextAnchor::UpperRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_EQ(Corner(cells[0]), Vector2(600 - 40, 0));
    EXPECT_EQ(Corner(cells[1]), Vector2(600 - 82, 0));
}

TEST_F(LayoutTest, AFittedColumnMeasuresItsChildrenAndRebuildsBeforeDrawing) {
    auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->childForceExpandHeight = false;
    auto* fit = group->gameObject()->AddComponent<ContentSizeFitter>();
    // Only the height follows the children; the width of 600 stays as it was set.
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* a = Child("a", 0, 30);
    Child("b", 0, 50);
    Draw();  // the canvas brings layouts up to date itself
    EXPECT_FLOAT_EQ(group->rect().height, 30 + 10 + 50);
    EXPECT_FLOAT_EQ(a->rect().width, 600);  // stretched across the column
    // A child added after the draw has to be counted by the next rebuild too, with one more gap of
    // 10.
    Child("c", 0, 20);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_FLOAT_EQ(group->rect().height, 30 + 10 + 50 + 10 + 20);
}

// The frame's own rebuild lays a canvas out again only when something its
// layout reads changed, and then in the next frame, to what a rebuild at once
// gives.
TEST_F(LayoutTest, FramesLayOutAgainOnlyAfterAChangeUnderTheCanvas) {
    // The heights below come from real glyph lines, so nothing can be checked without a font.
    ASSERT_TRUE(Text::Renderer().ready()) << "no font";
    auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->childForceExpandHeight = false;
    v->childForceExpandWidth = false;
    // A column that does not control its children's width keeps theirs.
    v->childControlWidth = false;
    group->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Text* label = MakeRect(group, "label", {0, 0}, {300, 10})->gameObject()->AddComponent<Text>();
    label->fontSize = 20;
    label->text = "One line";
    RectTransform* below = Child("below", 80, 30);

    // Several frames give follow-up rebuilds time to run out before anything is counted.
    auto settle = [&] {
        for (int i = 0; i < 4; ++i) Frame();
    };
    // The counter is shared and keeps running, so only the difference over the given frames means
    // anything.
    auto rebuildsOver = [&](int frames) {
        uint64_t before = LayoutRebuilder::rebuildCount();
        for (int i = 0; i < frames; ++i) Frame();
        return LayoutRebuilder::rebuildCount() - before;
    };
    // Every rectangle of the column, in interface units.
    auto layout = [&] {
        std::vector<float> out;
        for (RectTransform* rt : {group, label->rectTransform(), below}) {
            Rect r = rt->rect();
            Vector2 p = rt->anchoredPosition();
            out.insert(out.end(), {r.width, r.height, p.x, p.y});
        }
        return out;
    };
    // If the frames did their work, a forced rebuild changes nothing, down to the exact floats.
    // The call itself rebuilds, so it must stay outside any stretch in which rebuilds are counted.
    auto upToDate = [&] {
        std::vector<float> now = layout();
        LayoutRebuilder::ForceRebuildLayoutImmediate(group);
        return now == layout();
    };
    settle();
    EXPECT_EQ(rebuildsOver(5), 0u) << "nothing changed";
    EXPECT_TRUE(upToDate());
    float oneLine = label->preferredHeight();
    // The column has no padding: the label's line, one gap of 10 and the lower child's 30.
    EXPECT_FLOAT_EQ(group->rect().height, oneLine + 10 + 30);
    EXPECT_FLOAT_EQ(below->offsetMax().y, -(oneLine + 10));  // its top edge, down from the column's

    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;  // whether the layout comes out different
    };
    // The cases build on each other, so their order matters: the larger font and narrower label
    // stay, and a label switched off stays off for the rest. Three cases end with the same
    // rectangles. A child moved by hand is put back by the group, a disabled fitter leaves the
    // last height in place, and a larger screen changes the canvas scale but not the sizes in
    // interface units.
    const Case cases[] = {
        {"a longer text wraps onto more lines",
         [&] { label->text = "One line became three or four lines at this width of the label"; }, true},
        {"a larger font", [&] { label->fontSize = 40; }, true},
        {"a narrower text", [&] { label->rectTransform()->SetSizeDelta({150, 10}); }, true},
        {"a child's preferred height",
         [&] { below->gameObject()->GetComponent<LayoutElement>()->preferredHeightValue = 70; }, true},
        {"the group's spacing", [&] { v->spacing = 25; }, true},
        {"a child switched off", [&] { label->gameObject()->SetActive(false); }, true},
        {"a new child in front", [&] { Child("first", 50, 15)->transform()->SetAsFirstSibling(); }, true},
        {"the children in another order", [&] { below->transform()->SetAsFirstSibling(); }, true},
        {"a child moved by hand", [&] { below->transform()->SetLocalPosition({300, -300, 0}); }, false},
        {"the fitter switched off", [&] { group->gameObject()->GetComponent<ContentSizeFitter>()->SetEnabled(false); },
         false},
        {"a larger screen", [&] { Screen::Set(3840, 2160); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> before = layout();
        c.change();
        // The counter is read after the change, so a rebuild done on the spot by the change itself
        // would not pass for one done by the frame.
        uint64_t rebuilds = LayoutRebuilder::rebuildCount();
        Frame();
        EXPECT_GT(LayoutRebuilder::rebuildCount(), rebuilds) << "laid out in the next frame";
        settle();
        // Compared only after settling, so a passing state between two rebuilds does not count as
        // the result.
        EXPECT_EQ(layout() != before, c.moves);
        EXPECT_TRUE(upToDate());
        EXPECT_EQ(rebuildsOver(5), 0u) << "and then left alone";
    }
    // Back in a fitted column, the text is as tall as its lines.
    label->gameObject()->SetActive(true);
    // The fitter was switched off by a case above and has to work again for the group to be
    // fitted.
    group->gameObject()->GetComponent<ContentSizeFitter>()->SetEnabled(true);
    settle();
    EXPECT_FLOAT_EQ(label->rectTransform()->rect().height, label->preferredHeight());
    // oneLine was measured at font size 20 and on a single line. The label now has size 40 and a
    // width of 150, so it needs well over twice that height.
    EXPECT_GT(label->preferredHeight(), 2 * oneLine);
}

}  // namespace
