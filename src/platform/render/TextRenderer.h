#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

struct TextStyle {
    int size = 32;  // pixel size of the em
    bool italic = false;
    bool bold = false;
    std::string family;  // empty: "DejaVu Sans"
    bool operator==(const TextStyle&) const = default;
};

// One rasterised line: white glyphs whose alpha is the coverage (tint it with
// the vertex colour). The image is `height` pixels tall with the baseline
// `ascent` pixels below its top; runs of one size placed side by side line up.
struct TextImage {
    std::shared_ptr<const Image> image;  // none for empty or blank text
    int width = 0;                       // advance in pixels (the image may overhang it)
    int height = 0;
    int ascent = 0;
};

// A piece of text with one style (rich text is several runs).
struct TextRun {
    std::string text;
    TextStyle style;
};

// Bytes [begin, end) of run `run` placed at `x` pixels from the line start.
struct LinePiece {
    size_t run = 0;
    size_t begin = 0;
    size_t end = 0;
    float x = 0.0f;
    float width = 0.0f;
};

struct TextLine {
    std::vector<LinePiece> pieces;
    float width = 0.0f;
    float height = 0.0f;  // the tallest style's line height
    float ascent = 0.0f;
};

struct TextMetrics {
    float width = 0.0f;   // widest line
    float height = 0.0f;  // sum of line heights
    int lines = 0;
};

// Rasterises UTF-8 text with SDL2_ttf. Faces come from fontconfig: the style's
// family (DejaVu Sans by default), its oblique face for italics, and
// WenQuanYi Micro Hei for code points the first face lacks (per glyph). A face
// without an italic is slanted synthetically. Rendered lines are cached.
// Main thread only.
class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when not even the default face opened (an error was logged).
    bool ready();

    // One line (line breaks are drawn as nothing); cached by text and style.
    TextImage RenderLine(std::string_view utf8, const TextStyle& style);
    // Advance width of one line in pixels.
    float MeasureWidth(std::string_view utf8, const TextStyle& style);
    // Distance between baselines of consecutive lines.
    float LineHeight(const TextStyle& style);
    float Ascent(const TextStyle& style);
    // Size of the text wrapped at `maxWidth` pixels (<= 0: only at line breaks).
    TextMetrics Measure(std::string_view utf8, const TextStyle& style, float maxWidth = 0.0f);
    // The text cut into lines no wider than `maxWidth` (<= 0: only at line
    // breaks). Breaks fall at spaces and between ideographs; a word wider than
    // the line is cut between code points. Spaces at a break are dropped.
    std::vector<std::string> WrapLines(std::string_view utf8, const TextStyle& style, float maxWidth);
    // Lays out styled runs as one paragraph with the same rules.
    std::vector<TextLine> Layout(std::span<const TextRun> runs, float maxWidth);

    // Family of the face that draws `cp` in `style` (after fallback).
    std::string FaceFamilyFor(char32_t cp, const TextStyle& style);
    // Whether that face is slanted synthetically for an italic style.
    bool IsSyntheticItalic(char32_t cp, const TextStyle& style);

    size_t cachedLines() const { return cache_.size(); }
    void ClearCache();
    // Lines kept before the least recently used are dropped.
    static constexpr size_t kCacheLimit = 512;

private:
    struct Face;
    struct FaceChain;
    const FaceChain* ChainFor(const TextStyle& style);
    const Face* FaceFor(const std::string& family, bool italic, bool bold);
    TTF_Font* FontFor(const Face& face, int size, int ttfStyle);
    // The chain entry (index) whose face draws cp; 0 when none has it.
    size_t PickFace(const FaceChain& chain, char32_t cp, int size);
    TTF_Font* EntryFont(const FaceChain& chain, size_t entry, int size);
    TextImage Rasterise(std::string_view utf8, const TextStyle& style);
    bool Initialise();

    bool initialised_ = false;
    bool failed_ = false;
    std::vector<std::unique_ptr<Face>> faces_;
    std::map<std::string, std::unique_ptr<FaceChain>> chains_;
    std::map<std::tuple<const Face*, int, int>, TTF_Font*> fonts_;

    using CacheEntry = std::pair<std::string, TextImage>;  // key: style + text
    std::list<CacheEntry> lru_;
    std::unordered_map<std::string, std::list<CacheEntry>::iterator> cache_;
};

}  // namespace platform
