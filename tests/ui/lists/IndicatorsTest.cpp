/*
 * Checks the unlock rule on plain data, then the two indicators that show a position in a list.
 * For the dots, stored scores set the frontier, the frontier sets the number of dots, and
 * currentPos sets their size and opacity at the next frame. For the title strip, a position from 0
 * to 1 becomes an offset built from the title widths, first as a pure function and then on titles
 * sized by the layout. The level list is static state that the dot test fills and the fixture
 * clears.
 */
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"
#include "progression/UnlockRule.h"
#include "support/TempDataDir.h"
#include "ui/lists/HorziontalScrollIndicator.h"
#include "ui/lists/ListFixture.h"
#include "ui/lists/SettingsScrollIndicator.h"

using namespace platform;

namespace {

// The frontier is the index of the first hole with a score of 0 or less. Scores 3, 0, 5, 6 give 1,
// whatever follows the gap. With each hole finished it stays on the last index, and an empty list
// gives 0.
TEST(UnlockRuleTest, FrontierIsTheFirstHoleWithoutAScore) {
    struct Case {
        const char* name;
        std::vector<int> scores;
        int frontier;
    };
    const Case cases[] = {
        {"nothing finished", {0, 0, 0}, 0},
        {"two finished", {3, 4, 0, 0}, 2},
        {"a gap keeps later scores locked", {3, 0, 5, 6}, 1},
        {"everything finished: the last hole", {3, 4, 5}, 2},
        {"a negative score counts as unfinished", {2, -1, 3}, 1},
        {"one hole, finished", {2}, 0},
        {"no holes", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> names;
        for (size_t i = 0; i < c.scores.size(); ++i)
            names.push_back("Hole" + std::to_string(i));
        // The rule passes names, not indices, so the index is read back from the digits after
        // "Hole".
        auto score = [&](const std::string& n) { return c.scores[static_cast<size_t>(std::stoi(n.substr(4)))]; };
        EXPECT_EQ(UnlockRule::Frontier(names, score), c.frontier);
    }
}

class IndicatorTest : public ListTest {
protected:
    // The list is static and would otherwise carry over into the next test.
    void TearDown() override { SceneSwitcher::levels.clear(); }
    TempDataDir dir;
};

// A and B are finished, so the frontier is C at index 2 and three dots show, though there are four
// levels.
TEST_F(IndicatorTest, DotsCountTheUnlockedHolesAndShrinkWithDistance) {
    SceneSwitcher::levels = {"A", "B", "C", "D"};
    GamePrefManager::SetSceneScore("A", 3);
    GamePrefManager::SetSceneScore("B", 4);
    RectTransform* rt = ui.MakeRect(canvas, "Dots", {}, {40, 40});
    // Kept inactive until its fields are set, so that the component wakes with its dot and content
    // in place.
    rt->gameObject()->SetActive(false);
    RectTransform* row = ui.MakeRect(rt, "Row", {}, {0, 40});
    UIImage* dot = ui.MakeImage(rt, "Dot", {}, {40, 40});
    dot->gameObject()->SetActive(false);
    auto* dots = rt->gameObject()->AddComponent<HorziontalScrollIndicator>();
    dots->dot = dot;
    dots->content = row;
    dots->currentPos = 0.5f;
    rt->gameObject()->SetActive(true);
    ui.Frame();
    ASSERT_EQ(dots->visibleDots(), 3) << "the frontier (C) and the holes before it";
    // Two steps between three dots, each 40 units wide: -(3 - 1) * 40 = -80.
    EXPECT_FLOAT_EQ(dots->endPos, -80.0f);
    // Position 0.5 is the middle of three dots, which has full size; its neighbours shrink to 0.6.
    // Opacity follows the scale, at 0.9 times it.
    const float scales[] = {0.6f, 1.0f, 0.6f};
    for (size_t i = 0; i < 3; ++i) {
        UIImage* d = dots->dotsList[i].get();
        EXPECT_NEAR(d->transform()->localScale().x, scales[i], 1e-5f);
        EXPECT_NEAR(d->color.a, 0.9f * scales[i], 1e-5f);
    }
    EXPECT_NEAR(dots->dotsList[0]->color.a, 0.54f, 1e-5f);

    // New scores (a cloud restore) give the next hole its dot.
    GamePrefManager::SetSceneScore("C", 5);
    // With C scored the frontier moves to D, index 3, so a fourth dot is due. Position 1 then lies
    // on that dot and its neighbour drops to 0.6.
    dots->OnCloudDataChanged();
    dots->currentPos = 1.0f;
    ui.Frame();
    ASSERT_EQ(dots->visibleDots(), 4);
    EXPECT_FLOAT_EQ(dots->dotsList[3]->transform()->localScale().x, 1.0f);
    EXPECT_NEAR(dots->dotsList[2]->transform()->localScale().x, 0.6f, 1e-5f);
}

TEST_F(IndicatorTest, TitleStripSlidesByTheMeasuredTitles) {
    const float w[4] = {100, 200, 50, 80};
    const float s = 20;
    struct Case {
        float p, offset;
    };
    for (Case c : {Case{0, 0}, Case{0.125f, -60}, Case{0.25f, -120}, Case{0.5f, -340}, Case{0.75f, -410},
                   Case{1.0f, -510}}) {
        EXPECT_FLOAT_EQ(SettingsScrollIndicator::StripOffset(c.p, w, s), c.offset) << "p " << c.p;
    }

    RectTransform* rt = ui.MakeRect(canvas, "Strip", {}, {600, 60});
    RectTransform* titles = ui.MakeRect(rt, "Titles", {}, {0, 60});
    auto* row = titles->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 30;
    // Keeps the layout from stretching titles beyond their own width, which the offset is built
    // from.
    row->childForceExpandWidth = false;
    titles->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* strip = rt->gameObject()->AddComponent<SettingsScrollIndicator>();
    strip->content = titles;
    for (const char* name : {"Sound", "Scores", "Achievements", "Credits", "Reset"}) {
        // The rect starts 10 units wide, so a measured width above 20 shows that the layout has
        // resized it.
        auto* text = ui.MakeRect(titles, name, {}, {10, 60})->gameObject()->AddComponent<Text>();
        text->text = name;
        text->fontSize = 30;
        text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
        strip->optionsList.emplace_back(text);
    }
    strip->currentPos = 0.75f;
    // Two frames give the layout time to size the titles before the offset is read.
    ui.Frame();
    ui.Frame();
    float measured[4];
    for (int i = 0; i < 4; ++i) {
        measured[i] = strip->optionsList[static_cast<size_t>(i)]->rectTransform()->size().x;
        EXPECT_GT(measured[i], 20.0f);
    }
    // The test never sets the strip's spacing; it must match the row's.
    EXPECT_FLOAT_EQ(strip->spacing, 30.0f);
    EXPECT_FLOAT_EQ(titles->anchoredPosition().x, -(measured[0] + measured[1] + measured[2] + 3 * 30.0f));
    EXPECT_FLOAT_EQ(strip->optionsList[3]->color.a, 1.0f) << "the current title stands at the origin";
    EXPECT_FLOAT_EQ(strip->optionsList[0]->color.a, 0.2f) << "300 units or more away";
}

}  // namespace
