/*
 * Checks how tagged text is split into runs, how a text wraps and measures itself, and which glyph
 * images it draws. The parsing test needs only strings; the others need a font and a label of 400
 * x 100 on a canvas. Heights are compared with the renderer's own line height, and drawn glyphs
 * are checked through the positions, colours and image rows of the batches, with tolerances where
 * the shape of the letters matters.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/render/PixelRatio.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

using namespace platform;
using namespace uitest;

namespace {

// The size matches the label's font size in SetUp, because the tests use this style to get the
// height of one label line. Change both together.
TextStyle Style20() {
    TextStyle s;
    s.size = 20;
    return s;
}

class TextTest : public ::testing::Test, public UiFixture {
public:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test uses the label
        // while it is still null.
        ASSERT_TRUE(Text::Renderer().ready()) << "no font";
        canvas = MakeCanvas();
        label = MakeRect(canvas, "label", {0, 0}, {400, 100})->gameObject()->AddComponent<Text>();
        label->fontSize = 20;
    }
    Canvas* canvas = nullptr;
    Text* label = nullptr;
};

TEST(RichTextTest, TagsSplitRunsAndMalformedTagsStayText) {
    TextStyle base;
    base.size = 20;
    // A valid tag ends a run and vanishes from the text. The unknown tag and the colour with bad
    // digits stay as written and do not even split the run.
    RichText r = RichText::Parse(
        "a<i>b<color=#ff000080>c</color></i><b>d</b><size=30>e</size><x>f<color=#zz>g", base, true);
    std::vector<std::string> texts;
    for (const TextRun& run : r.runs) texts.push_back(run.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c", "d", "e", "<x>f<color=#zz>g"}));
    EXPECT_FALSE(r.runs[0].style.italic);
    EXPECT_TRUE(r.runs[1].style.italic);
    EXPECT_TRUE(r.runs[2].style.italic);
    ASSERT_TRUE(r.colors[2]);
    // The last two of the eight hex digits are the alpha: 80 is 128 of 255.
    EXPECT_EQ(*r.colors[2], Color::FromBytes(255, 0, 0, 128));
    // An empty entry means that no tag gives this run a colour.
    EXPECT_FALSE(r.colors[1]);
    EXPECT_TRUE(r.runs[3].style.bold);
    EXPECT_EQ(r.runs[4].style.size, 30);
    // After the closing tag the size is back at the base style's 20.
    EXPECT_EQ(r.runs[5].style.size, 20);

    // A tag that is never closed holds to the end of the text.
    RichText open = RichText::Parse("<color=#00ff00>green to the end", base, true);
    ASSERT_EQ(open.runs.size(), 1u);
    EXPECT_EQ(*open.colors[0], Color(0, 1, 0));
    // With the last argument false, tags are ordinary characters.
    RichText plain = RichText::Parse("<i>as written</i>", base, false);
    ASSERT_EQ(plain.runs.size(), 1u);
    EXPECT_EQ(plain.runs[0].text, "<i>as written</i>");
}

TEST_F(TextTest, WrapsAtTheRectangleWidthAndReportsThePreferredHeight) {
    label->text = "The last radio station still broadcasts over the burnt city";
    float oneLine = Text::Renderer().LineHeight(Style20());
    size_t lines = label->lineCount();
    EXPECT_GT(lines, 1u);
    // The preferred height depends on the current width, since that decides the number of lines;
    // the preferred width below ignores wrapping.
    EXPECT_NEAR(label->preferredHeight(), oneLine * static_cast<float>(lines), 0.01f);
    EXPECT_GT(label->preferredWidth(), 400.0f);  // unwrapped it is one long line

    label->lineSpacing = 1.5f;
    EXPECT_NEAR(label->preferredHeight(), 1.5f * oneLine * static_cast<float>(lines), 0.01f);
    label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    EXPECT_EQ(label->lineCount(), 1u);

    // A fitter makes the rectangle as tall as the lines at once.
    label->lineSpacing = 1.0f;
    label->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    label->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(label->rectTransform());
    EXPECT_NEAR(label->rectTransform()->rect().height, oneLine * static_cast<float>(lines), 0.01f);
}

TEST_F(TextTest, DrawsGlyphImagesAlignedAndTintedByTags) {
    label->text = "<i>Hole</i> <color=#ff0000>one</color>";
    label->color = Color(1, 1, 1, 0.5f);
    label->alignment = TextAnchor::MiddleCenter;
    DrawList list = Draw();
    // The pointers refer to batches inside the list, so the list has to outlive them.
    std::vector<const DrawBatch*> glyphs;
    for (const DrawBatch& b : list.batches())
        if (b.image)
            glyphs.push_back(&b);
    ASSERT_GE(glyphs.size(), 2u);
    // The last run is red with the text's alpha.
    Color last = glyphs.back()->vertices[0].color;
    EXPECT_FLOAT_EQ(last.r, 1.0f);
    EXPECT_FLOAT_EQ(last.g, 0.0f);
    // A tag with six digits sets no alpha of its own, so the label's 0.5 remains.
    EXPECT_FLOAT_EQ(last.a, 0.5f);
    EXPECT_FLOAT_EQ(glyphs.front()->vertices[0].color.g, 1.0f);
    // Centred: the glyphs sit around the rectangle's centre.
    Coverage c = Measure(list);
    // The letters do not fill their line box evenly, so the middle may be a few pixels off.
    EXPECT_NEAR((c.min.x + c.max.x) * 0.5f, 960.0f, 4.0f);
    EXPECT_NEAR((c.min.y + c.max.y) * 0.5f, 540.0f, 6.0f);

    label->alignment = TextAnchor::UpperLeft;
    c = Measure(Draw());
    // The rectangle's upper-left corner is at 960 - 200 = 760 and 540 - 50 = 490 in the draw list.
    EXPECT_NEAR(c.min.x, 760.0f, 3.0f);
    EXPECT_NEAR(c.min.y, 490.0f, 3.0f);
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheScreensPixelScale) {
    label->text = "Par";
    canvas->SetScaleFactor(2.0f);
    DrawList list = Draw();
    ASSERT_FALSE(list.batches().empty());
    const DrawBatch& b = list.batches()[0];
    ASSERT_TRUE(b.image);
    float quadHeight = 0.0f;
    // The first vertex is a corner of the quad, so the largest vertical distance from it is the
    // quad's height.
    for (const DrawVertex& v : b.vertices)
        quadHeight = std::max(quadHeight, std::fabs(v.position.y - b.vertices[0].position.y));
    // The image has as many rows as the quad covers pixels.
    EXPECT_NEAR(quadHeight, static_cast<float>(b.image->height), 0.5f);
    // Size 20 at factor 2 is 40 pixels, and the image is taller than the font size alone.
    EXPECT_GT(b.image->height, 40);
}

// In a window larger than the picture the glyphs are made at the window's
// pixels and drawn at the same logical size, so they stay sharp.
TEST_F(TextTest, GlyphsFollowTheWindowsPixelRatioAtTheSameSize) {
    label->text = "Par";
    // Returns the height of the drawn quad and the rows of its image. The quad has to stay the
    // same while the rows follow the ratio.
    auto glyphs = [this] {
        DrawList list = Draw();
        const DrawBatch& b = list.batches().at(0);
        float quadHeight = 0.0f;
        for (const DrawVertex& v : b.vertices)
            quadHeight = std::max(quadHeight, std::fabs(v.position.y - b.vertices[0].position.y));
        return std::make_pair(quadHeight, b.image ? b.image->height : 0);
    };
    auto [quad1, rows1] = glyphs();
    PixelRatio::Set(2.0f);
    auto [quad2, rows2] = glyphs();
    // The ratio is global, so it goes back to 1 for the tests that run later.
    PixelRatio::Set(1.0f);
    EXPECT_NEAR(quad2, quad1, 1.0f);
    EXPECT_NEAR(static_cast<float>(rows2), 2.0f * static_cast<float>(rows1), 3.0f);
}

TEST_F(TextTest, TruncateKeepsOnlyTheLinesThatFit) {
    label->text = "one\ntwo\nthree\nfour";
    float line = Text::Renderer().LineHeight(Style20());
    // Two and a half lines of room: the third line would be cut, so only two may be drawn.
    label->rectTransform()->SetSizeDelta({400, line * 2.5f});
    DrawList cut = Draw();
    label->verticalOverflow = Text::VerticalWrapMode::Overflow;
    DrawList all = Draw();
    // Counts image quads at six indices each. Each of these short lines is drawn as one quad, so
    // the number equals the lines shown.
    auto images = [](const DrawList& l) {
        size_t n = 0;
        for (const DrawBatch& b : l.batches()) n += b.image ? b.indices.size() / 6 : 0;
        return n;
    };
    EXPECT_EQ(images(cut), 2u);
    EXPECT_EQ(images(all), 4u);
}

}  // namespace
