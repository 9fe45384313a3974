/*
 * Checks text rendering from glyph choice up to paragraph layout, then the UTF-8 helpers. One
 * TextRenderer serves all the TextTest cases, so its line cache carries over from one test to the
 * next. Most checks compare the renderer with itself, such as a rendered width with a measured
 * one, so they do not depend on exact glyph sizes. The face names are fixed, however, so DejaVu
 * Sans and WenQuanYi Micro Hei must be installed. The UTF-8 tests need no renderer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/TextRenderer.h"
#include "platform/render/Utf8.h"

using namespace platform;

namespace {

// Counts the pixels that are more than about half opaque, by stepping through the alpha byte of
// each four-byte pixel. Blank text has no image and counts as 0.
int InkPixels(const TextImage& t) {
    if (!t.image) return 0;
    int n = 0;
    for (size_t i = 3; i < t.image->rgba.size(); i += 4) n += t.image->rgba[i] > 128;
    return n;
}

// The renderer is created once for the suite and deleted after its last test, while the style
// belongs to the fixture object and so starts afresh in each test. A test that depends on the
// cache contents must clear the cache first.
class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { text = new TextRenderer(); }
    static void TearDownTestSuite() {
        delete text;
        text = nullptr;
    }
    static TextRenderer* text;
    TextStyle style{32, false, false, ""};
};
TextRenderer* TextTest::text = nullptr;

TEST_F(TextTest, LatinTextRendersInkAndMeasuresItself) {
    ASSERT_TRUE(text->ready());
    TextImage t = text->RenderLine("Cinder Fairway", style);
    ASSERT_TRUE(t.image);
    EXPECT_GT(InkPixels(t), 200);
    EXPECT_GT(t.height, 0);
    EXPECT_GT(t.ascent, 0);
    EXPECT_LT(t.ascent, t.height);
    EXPECT_NEAR(t.width, text->MeasureWidth("Cinder Fairway", style), 0.5f);
    EXPECT_GT(text->LineHeight(style), 30.0f);
    TextMetrics m = text->Measure("Cinder Fairway", style);
    EXPECT_EQ(m.lines, 1);
    EXPECT_GT(m.height, 0.0f);
    EXPECT_FLOAT_EQ(m.height, text->LineHeight(style));
    EXPECT_EQ(text->FaceFamilyFor('C', style), "DejaVu Sans");
}

TEST_F(TextTest, TitlesInGermanAndChineseRenderTheirGlyphs) {
    // The literal is split before "bung" because a hex escape takes in every hex digit that
    // follows, and b is one.
    TextImage german = text->RenderLine("Stadtrand \xE2\x80\x93 \xC3\x9C" "bung", style);
    TextImage chinese = text->RenderLine("\xE5\x9F\x8E\xE5\xB8\x82\xE8\xBE\xB9\xE7\xBC\x98", style);  // 城市边缘
    EXPECT_GT(InkPixels(german), 200);
    EXPECT_GT(InkPixels(chinese), 200);
    EXPECT_EQ(text->FaceFamilyFor(0x00DC, style), "DejaVu Sans");  // Ü
    EXPECT_EQ(text->FaceFamilyFor(0x2013, style), "DejaVu Sans");  // –
    EXPECT_EQ(text->FaceFamilyFor(0x57CE, style), "WenQuanYi Micro Hei");  // 城
    // At size 32 each ideograph must be more than 24 wide on average, so the four together exceed
    // 96.
    EXPECT_GT(chinese.width, 4 * 24);  // four full-width ideographs
}

TEST_F(TextTest, ChineseCharacterIsNotTheMissingGlyphBox) {
    // U+E000 (private use) is in no installed face: it draws the .notdef box.
    TextImage missing = text->RenderLine("\xEE\x80\x80", style);
    TextImage cheng = text->RenderLine("\xE5\x9F\x8E", style);  // 城
    ASSERT_TRUE(cheng.image);
    ASSERT_TRUE(missing.image);
    // Having ink is not enough, since the box drawn for a missing glyph has ink too; the pixels
    // must differ from that box.
    EXPECT_NE(cheng.image->rgba, missing.image->rgba);
    EXPECT_GT(InkPixels(cheng), InkPixels(missing));
}

TEST_F(TextTest, MixedTextFallsBackGlyphByGlyphOnOneBaseline) {
    TextImage mixed = text->RenderLine("Hole 1: \xE5\x9F\x8E", style);
    TextImage latin = text->RenderLine("Hole 1: ", style);
    TextImage ideograph = text->RenderLine("\xE5\x9F\x8E", style);
    // The fallback face must not change the line's height, or lines with and without ideographs
    // would be spaced differently.
    EXPECT_EQ(mixed.height, latin.height);
    EXPECT_NEAR(mixed.width, latin.width + ideograph.width, 1.0f);
    EXPECT_GT(InkPixels(mixed), InkPixels(latin));
}

TEST_F(TextTest, ItalicsUseTheObliqueFaceOrASyntheticSlant) {
    TextStyle italic = style;
    italic.italic = true;
    TextImage upright = text->RenderLine("Italic", style);
    TextImage slanted = text->RenderLine("Italic", italic);
    ASSERT_TRUE(slanted.image);
    EXPECT_NE(upright.image->rgba, slanted.image->rgba);
    EXPECT_FALSE(text->IsSyntheticItalic('I', italic));       // DejaVu Sans Oblique
    EXPECT_TRUE(text->IsSyntheticItalic(0x57CE, italic));     // WenQuanYi has no italic
    EXPECT_FALSE(text->IsSyntheticItalic(0x57CE, style));
    EXPECT_GT(InkPixels(text->RenderLine("\xE5\x9F\x8E", italic)), 100);
}

TEST_F(TextTest, RenderedLinesAreCachedByTextAndStyle) {
    // Other tests have left lines in the shared renderer, and the count of 2 below covers just
    // "cached" at sizes 32 and 48.
    text->ClearCache();
    TextImage a = text->RenderLine("cached", style);
    TextImage b = text->RenderLine("cached", style);
    EXPECT_EQ(a.image.get(), b.image.get());
    TextStyle bigger = style;
    bigger.size = 48;
    EXPECT_NE(text->RenderLine("cached", bigger).image.get(), a.image.get());
    EXPECT_EQ(text->cachedLines(), 2u);
    // Each number is a new key, so with the two lines above this asks for 12 more than the limit;
    // the count must stop at the limit.
    for (int i = 0; i < static_cast<int>(TextRenderer::kCacheLimit) + 10; ++i)
        text->RenderLine(std::to_string(i), style);
    EXPECT_EQ(text->cachedLines(), TextRenderer::kCacheLimit);
}

TEST_F(TextTest, BlankTextHasWidthButNoImage) {
    EXPECT_FALSE(text->RenderLine("", style).image);
    TextImage spaces = text->RenderLine("   ", style);
    EXPECT_FALSE(spaces.image);
    EXPECT_GT(spaces.width, 0);
    // Empty text has no lines at all, whereas an empty line between two breaks does count, as the
    // hard break test shows.
    EXPECT_EQ(text->Measure("", style).lines, 0);
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenIdeographs) {
    float word = text->MeasureWidth("golf", style);
    float space = text->MeasureWidth(" ", style);
    // Room for two words and the space between them, plus 1 of slack, so the third word must wrap.
    // The space at the break belongs to neither line.
    std::vector<std::string> lines = text->WrapLines("golf golf golf", style, word * 2 + space + 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "golf golf");
    EXPECT_EQ(lines[1], "golf");

    float ideograph = text->MeasureWidth("\xE5\x9F\x8E", style);
    // Room for two and a half ideographs, so a break falls after the second although there is no
    // space in the text.
    std::vector<std::string> cjk = text->WrapLines("\xE5\x9F\x8E\xE5\xB8\x82\xE8\xBE\xB9\xE7\xBC\x98", style, ideograph * 2.5f);
    ASSERT_EQ(cjk.size(), 2u);
    EXPECT_EQ(cjk[0], "\xE5\x9F\x8E\xE5\xB8\x82");
    EXPECT_EQ(cjk[1], "\xE8\xBE\xB9\xE7\xBC\x98");

    // Ideographic punctuation stays with the character before it.
    std::vector<std::string> punct = text->WrapLines("\xE5\x9F\x8E\xE5\xB8\x82\xE3\x80\x82", style, ideograph * 2.2f);
    // Two ideographs would fit in 2.2 widths, but then the full stop would begin the next line.
    // The break therefore moves one character earlier and the second ideograph goes down with it.
    ASSERT_EQ(punct.size(), 2u);
    EXPECT_EQ(punct[1], "\xE5\xB8\x82\xE3\x80\x82");
}

TEST_F(TextTest, HardBreaksAndOverlongWords) {
    // A width of 0 means no limit, so only the newlines break the text, and the empty line between
    // them is kept.
    std::vector<std::string> lines = text->WrapLines("one\n\ntwo", style, 0.0f);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "");
    TextMetrics m = text->Measure("one\n\ntwo", style);
    EXPECT_FLOAT_EQ(m.height, 3 * text->LineHeight(style));

    float limit = text->MeasureWidth("abcd", style) + 1;
    std::vector<std::string> cut = text->WrapLines("abcdefghij", style, limit);
    // The letters differ in width, so the exact number of pieces is left open. What must hold is
    // that each piece fits and that joining them gives back the word with nothing lost or added.
    ASSERT_GE(cut.size(), 3u);
    std::string joined;
    for (auto& l : cut) {
        EXPECT_LE(text->MeasureWidth(l, style), limit);
        joined += l;
    }
    EXPECT_EQ(joined, "abcdefghij");
    // A single glyph wider than the line still gets a line of its own.
    EXPECT_EQ(text->WrapLines("W", style, 2.0f).size(), 1u);
}

TEST_F(TextTest, StyledRunsLayOutAsOneParagraph) {
    TextStyle italic = style;
    italic.italic = true;
    std::vector<TextRun> runs = {{"Play the ", style}, {"first", italic}, {" hole now", style}};
    std::vector<TextLine> one = text->Layout(runs, 0.0f);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(one[0].pieces.size(), 3u);
    // A piece names its run by index and its text by a begin and end byte offset within that run,
    // so the caller's runs are needed to read it back.
    EXPECT_EQ(one[0].pieces[1].run, 1u);
    EXPECT_EQ(runs[1].text.substr(one[0].pieces[1].begin, one[0].pieces[1].end - one[0].pieces[1].begin), "first");
    EXPECT_NEAR(one[0].pieces[1].x, text->MeasureWidth("Play the ", style), 0.5f);

    // Measured in the upright style, with 4 of slack for the italic word. The third run no longer
    // fits and starts the second line.
    float limit = text->MeasureWidth("Play the first", style) + 4;
    std::vector<TextLine> two = text->Layout(runs, limit);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_LE(two[0].width, limit);
    EXPECT_EQ(two[1].pieces.front().run, 2u);
    EXPECT_EQ(runs[2].text.substr(two[1].pieces.front().begin), "hole now");  // the space at the break is dropped
}

TEST(Utf8Test, IteratesByCodePoints) {
    // The characters take 2, 1, 3 and 4 bytes, which gives the end positions 2, 3, 6 and 10 below.
    // The literal is split for the same reason as above: b would be read as part of the hex
    // escape.
    const std::string title = "\xC3\x9C" "b\xE5\x9F\x8E\xF0\x9F\x8F\x8C";  // Ü b 城 🏌
    struct Step {
        char32_t cp;
        size_t pos;
    };
    const Step steps[] = {{0xDC, 2}, {'b', 3}, {0x57CE, 6}, {0x1F3CC, 10}};
    size_t pos = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(Utf8::Next(title, pos), s.cp);
        EXPECT_EQ(pos, s.pos);
    }
    // At the end of the string the result is 0.
    EXPECT_EQ(Utf8::Next(title, pos), 0u);
    EXPECT_EQ(Utf8::Count(title), 4u);
    EXPECT_EQ(Utf8::ByteOffset(title, 2), 3u);
    EXPECT_EQ(Utf8::Substring(title, 1, 2), "b\xE5\x9F\x8E");
    EXPECT_EQ(Utf8::Substring(title, 3), "\xF0\x9F\x8F\x8C");
    // A start beyond the last character gives an empty string.
    EXPECT_EQ(Utf8::Substring(title, 9, 2), "");
    std::string built;
    for (char32_t cp : {char32_t(0xDC), char32_t('b'), char32_t(0x57CE), char32_t(0x1F3CC)}) Utf8::Append(built, cp);
    EXPECT_EQ(built, title);
}

TEST(Utf8Test, BadBytesReadAsReplacementAndAlwaysAdvance) {
    // In order: a byte that is never valid, a two-byte and a three-byte sequence cut short, an
    // overlong form, an encoded surrogate, and a value above U+10FFFF.
    const std::string bad[] = {"\xFF", "\xC3", "\xE5\x9F", "\xC0\xAF", "\xED\xA0\x80", "\xF5\x80\x80\x80"};
    for (const std::string& s : bad) {
        size_t pos = 0;
        EXPECT_EQ(Utf8::Next(s, pos), Utf8::kReplacement);
        EXPECT_EQ(pos, 1u);
        // Each bad byte is consumed on its own, so the count equals the number of bytes; the
        // four-byte case gives 4, not 1.
        EXPECT_EQ(Utf8::Count(s), s.size());
    }
    EXPECT_TRUE(Utf8::IsIdeographic(0x57CE));
    // The ideographic full stop counts as ideographic as well.
    EXPECT_TRUE(Utf8::IsIdeographic(0x3002));
    EXPECT_FALSE(Utf8::IsIdeographic('A'));
    EXPECT_FALSE(Utf8::IsIdeographic(0xDC));
}

}  // namespace
