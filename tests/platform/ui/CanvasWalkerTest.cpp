#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/RectMask2D.h"

using namespace platform;
using namespace uitest;

namespace {

class CanvasWalkerTest : public ::testing::Test, public UiFixture {
public:
    void SetUp() override {
        canvas = MakeCanvas();
        // panel (a, b) and a sibling after it (c, with d below it).
        panel = MakeImage(canvas, "panel", {0, 0}, {400, 400});
        a = MakeImage(panel, "a", {-100, 0}, {50, 50});
        b = MakeImage(panel, "b", {100, 0}, {50, 50});
        c = MakeImage(canvas, "c", {300, 0}, {50, 50});
        d = MakeImage(c, "d", {0, 0}, {10, 10});
    }
    // The names of the objects visited, in order.
    std::vector<std::string> Walk(const CanvasWalker::Visit& also = {}) {
        std::vector<std::string> seen;
        CanvasWalker::Walk(*canvas, [&](Graphic& g, const CanvasContext& ctx) {
            seen.push_back(g.gameObject()->name);
            if (also)
                also(g, ctx);
        });
        return seen;
    }
    Canvas* canvas = nullptr;
    UIImage* panel = nullptr;
    UIImage* a = nullptr;
    UIImage* b = nullptr;
    UIImage* c = nullptr;
    UIImage* d = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(CanvasWalkerTest, VisitsInDrawingOrderSkippingWhatIsOff) {
    EXPECT_EQ(Walk(), (Names{"panel", "a", "b", "c", "d"}));
    b->SetEnabled(false);
    c->gameObject()->SetActive(false);
    EXPECT_EQ(Walk(), (Names{"panel", "a"}));
    c->gameObject()->SetActive(true);
    // A disabled inner canvas hides its subtree, itself included.
    c->gameObject()->AddComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Walk(), (Names{"panel", "a"}));
}

TEST_F(CanvasWalkerTest, GroupsAndMasksAddUpDownTheTree) {
    auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    auto* inner = a->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    inner->blocksRaycasts = false;
    auto* second = a->gameObject()->AddComponent<CanvasGroup>();
    second->alpha = 0.5f;
    b->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    panel->gameObject()->AddComponent<RectMask2D>();
    std::vector<CanvasContext> contexts;
    Names seen = Walk([&](Graphic&, const CanvasContext& ctx) { contexts.push_back(ctx); });
    ASSERT_EQ(seen, (Names{"panel", "a", "b", "c", "d"}));
    EXPECT_FLOAT_EQ(contexts[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(contexts[1].alpha, 0.125f);
    EXPECT_FALSE(contexts[1].blocksRaycasts);
    EXPECT_FLOAT_EQ(contexts[2].alpha, 1.0f);
    EXPECT_TRUE(contexts[2].blocksRaycasts);
    EXPECT_FLOAT_EQ(contexts[3].alpha, 1.0f);
    // The panel's mask clips itself and everything below it, not its sibling.
    Rect box = panel->rectTransform()->screenRect();
    for (int i : {0, 1, 2}) {
        EXPECT_TRUE(contexts[i].clipped);
        EXPECT_EQ(contexts[i].clip.min(), box.min());
        EXPECT_EQ(contexts[i].clip.max(), box.max());
    }
    EXPECT_FALSE(contexts[3].clipped);
}

// A visit may add and remove components, re-parent things or walk again: the
// walk goes on over what it found on arriving at each object, skipping what
// has been switched off or destroyed since.
TEST_F(CanvasWalkerTest, VisitsThatChangeTheTreeOrWalkAgain) {
    UIImage* second = a->gameObject()->AddComponent<UIImage>();
    Names seen = Walk([&](Graphic& g, const CanvasContext&) {
        if (&g == a) {
            a->gameObject()->AddComponent<UIImage>();  // not visited in this walk
            DestroyImmediate(second);                  // not visited either
            // b moves below d: it is still visited where it was found, and
            // again below d, whose children are taken on arriving there.
            b->transform()->SetParent(d->transform(), false);
        }
    });
    EXPECT_EQ(seen, (Names{"panel", "a", "b", "c", "d", "b"}));
    EXPECT_EQ(Walk(), (Names{"panel", "a", "a", "c", "d", "b"}));

    // A walk started from a visit sees the whole tree and leaves the outer
    // walk where it was.
    std::vector<Names> nested;
    seen = Walk([&](Graphic& g, const CanvasContext&) {
        if (&g == c)
            nested.push_back(Walk());
    });
    EXPECT_EQ(seen, (Names{"panel", "a", "a", "c", "d", "b"}));
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0], seen);
}

}  // namespace
