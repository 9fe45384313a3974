#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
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
    RectTransform* Child(const std::string& name, float preferredWidth, float preferredHeight = 40) {
        RectTransform* rt = MakeRect(group, name, {0, 0}, {10, 10});
        LayoutElement* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->preferredWidthValue = preferredWidth;
        e->preferredHeightValue = preferredHeight;
        return rt;
    }
    // A child's upper-left corner relative to the group's upper-left corner (y down).
    static Vector2 Corner(RectTransform* rt) {
        Rect r = rt->screenRect();
        return {r.xMin() - 660, 640 - r.yMax()};
    }
    Canvas* canvas = nullptr;
    RectTransform* group = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenByTheirPreferredWidths) {
    auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 10, 5, 5};
    h->spacing = 5;
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = false;
    RectTransform* a = Child("a", 50);
    RectTransform* b = Child("b", 100, 60);
    RectTransform* c = Child("c", 30);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_EQ(Corner(a), Vector2(10, 5));
    EXPECT_EQ(Corner(b), Vector2(65, 5));
    EXPECT_EQ(Corner(c), Vector2(170, 5));
    EXPECT_EQ(b->rect().size(), Vector2(100, 60));
    // The measured size of the row.
    EXPECT_FLOAT_EQ(h->preferredWidth(), 10 + 50 + 5 + 100 + 5 + 30 + 10);
    EXPECT_FLOAT_EQ(h->preferredHeight(), 5 + 60 + 5);

    // Centred, and an ignored or inactive child takes no room.
    h->childAlignment = TextAnchor::MiddleCenter;
    b->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = true;
    c->gameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_FLOAT_EQ(h->preferredWidth(), 70);
    EXPECT_EQ(Corner(a), Vector2(10 + (580 - 50) * 0.5f, 5 + (190 - 40) * 0.5f));

    // Expanding children share the room left over.
    b->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = false;
    h->childForceExpandWidth = true;
    h->childAlignment = TextAnchor::UpperLeft;
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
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
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect(group, "cell" + std::to_string(i), {0, 0}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_EQ(Corner(cells[0]), Vector2(0, 0));
    EXPECT_EQ(Corner(cells[1]), Vector2(42, 0));
    EXPECT_EQ(Corner(cells[2]), Vector2(0, 23));
    EXPECT_EQ(Corner(cells[4]), Vector2(0, 46));
    EXPECT_EQ(cells[3]->rect().size(), Vector2(40, 20));
    EXPECT_FLOAT_EQ(g->preferredHeight(), 3 * 20 + 2 * 3);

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
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* a = Child("a", 0, 30);
    Child("b", 0, 50);
    Draw();  // the canvas brings layouts up to date itself
    EXPECT_FLOAT_EQ(group->rect().height, 30 + 10 + 50);
    EXPECT_FLOAT_EQ(a->rect().width, 600);  // stretched across the column
    Child("c", 0, 20);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_FLOAT_EQ(group->rect().height, 30 + 10 + 50 + 10 + 20);
}

}  // namespace
