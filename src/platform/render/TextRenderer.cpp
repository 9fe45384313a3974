/*
 * Turns UTF-8 text into white images with coverage in alpha, and breaks styled runs into measured
 * lines. A style resolves to a stored chain of faces; ASCII goes to the first entry and other code
 * points to the first entry that has the glyph, with SDL_ttf fonts opened on first use per face,
 * size and synthetic style. RenderLine answers from a least-recently-used cache and calls
 * Rasterise on a miss. Layout does all line breaking on widths from MeasureWidth, and Measure and
 * WrapLines are built on it, so the three agree on where lines end.
 */
#include "platform/render/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "platform/log/Log.h"
#include "platform/render/FontLocator.h"
#include "platform/render/Utf8.h"

using QuillonStudio::Debug::Log;

namespace platform {

namespace {

constexpr const char* kDefaultFamily = "DejaVu Sans";
constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";
// Wider lines than this are cut (textures have a size limit).
constexpr int kMaxLineWidth = 8192;

int ClampSize(int size) { return std::clamp(size, 1, 512); }

// 0x3000 is the ideographic space. A no-break space (U+00A0) is not listed, so it stays inside a
// word and no line breaks at it.
bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }
bool IsLineBreak(char32_t cp) { return cp == '\n'; }
bool IsDrawn(char32_t cp) { return cp != '\n' && cp != '\r'; }

// Punctuation that must not start a line (it stays with what it follows).
bool NoBreakBefore(char32_t cp) {
    switch (cp) {
        case '.': case ',': case '!': case '?': case ';': case ':': case ')': case ']': case '}':
        // The ideographic comma and full stop, the full-width forms of the ASCII marks above, then
        // closing brackets, closing quotes and the ellipsis.
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
        case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x201D: case 0x2019: case 0x2026:
            return true;
        default: return false;
    }
}

// Identifies a face chain, so size is left out: bold italic in the default family gives "DejaVu
// Sans|ib" at 12 and at 40 pixels. An empty family and the default one spelled out share a key.
std::string StyleKey(const TextStyle& s) {
    std::string key = s.family.empty() ? kDefaultFamily : s.family;
    key += s.italic ? "|i" : "|-";
    key += s.bold ? "b" : "-";
    return key;
}

// One code point of a paragraph, in its run.
struct Glyph {
    size_t run;
    // Byte offsets into the text of its own run, not into the paragraph: an ideograph of three
    // bytes after "ab" has begin 2 and end 5.
    size_t begin;
    size_t end;
    char32_t cp;
};

}  // namespace

// Each Face is held by unique_ptr in faces_, so its address stays the same while the vector grows.
// Chain entries and the keys of fonts_ depend on that.
struct TextRenderer::Face {
    FontFile file;
};

// The order is the priority of fallback. Entry 0 also sets the line height and the baseline that
// the other entries are aligned to.
struct TextRenderer::FaceChain {
    struct Entry {
        const Face* face;
        int ttfStyle;  // synthetic italic/bold asked from SDL_ttf
    };
    std::vector<Entry> entries;
};

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() {
    lru_.clear();
    cache_.clear();
    // Fonts have to be closed while SDL_ttf is still running, so this loop must stay ahead of
    // TTF_Quit.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (initialised_) TTF_Quit();
}

bool TextRenderer::Initialise() {
    // A failed start is remembered, so the error is logged once and later calls return false at
    // once. TTF_Init counts its calls, and a single success here pairs with the single TTF_Quit in
    // the destructor.
    if (initialised_ || failed_) return initialised_;
    if (TTF_Init() != 0) {
        Log::Ef("Text: cannot start SDL_ttf: %s", TTF_GetError());
        failed_ = true;
        return false;
    }
    initialised_ = true;
    return true;
}

bool TextRenderer::ready() {
    if (!Initialise()) return false;
    const FaceChain* chain = ChainFor(TextStyle{});
    // Finding a font file is not enough: the first face is really opened, at an arbitrary size of
    // 16.
    return chain && !chain->entries.empty() && EntryFont(*chain, 0, 16);
}

// Looks among the faces already loaded before asking FontLocator. A miss is not remembered here;
// ChainFor stores its finished chain, which keeps the search from being repeated for every line.
const TextRenderer::Face* TextRenderer::FaceFor(const std::string& family, bool italic, bool bold) {
    for (auto& f : faces_)
        if (strcasecmp(f->file.family.c_str(), family.c_str()) == 0 && f->file.italic == italic && f->file.bold == bold)
            return f.get();
    std::optional<FontFile> file = FontLocator::Find(family, italic, bold);
    if (!file) return nullptr;
    // The locator may answer with a file already held under another family name or style. Sharing
    // that Face also shares the fonts opened from it.
    for (auto& f : faces_)
        if (f->file.path == file->path && f->file.index == file->index) return f.get();
    faces_.push_back(std::make_unique<Face>(Face{*file}));
    return faces_.back().get();
}

// Never returns null: a chain without entries is stored and returned too, so callers test
// entries.empty().
const TextRenderer::FaceChain* TextRenderer::ChainFor(const TextStyle& style) {
    std::string key = StyleKey(style);
    auto it = chains_.find(key);
    if (it != chains_.end()) return it->second.get();

    auto chain = std::make_unique<FaceChain>();
    // The best face of a family for the style: the real italic/bold face, or
    // the upright regular face slanted/emboldened by SDL_ttf.
    auto add = [&](const std::string& family) {
        // Bit 0 of attempt gives up the real italic, bit 1 the real bold. For bold italic the
        // order is both, bold only, italic only, plain; if only the bold face exists, attempt 1
        // finds it and synth asks for the slant alone. Attempts that would repeat the first
        // request are skipped.
        for (int attempt = 0; attempt < 4; ++attempt) {
            bool italic = style.italic && !(attempt & 1);
            bool bold = style.bold && !(attempt & 2);
            if (attempt > 0 && italic == style.italic && bold == style.bold) continue;
            if (const Face* face = FaceFor(family, italic, bold)) {
                int synth = (style.italic && !italic ? TTF_STYLE_ITALIC : 0) | (style.bold && !bold ? TTF_STYLE_BOLD : 0);
                chain->entries.push_back({face, synth});
                return true;
            }
        }
        return false;
    };
    std::string family = style.family.empty() ? kDefaultFamily : style.family;
    if (!add(family)) {
        Log::Wf("Text: font family \"%s\" not found; using %s", family.c_str(), kDefaultFamily);
        if (family != kDefaultFamily) add(kDefaultFamily);
    } else if (family != kDefaultFamily) {
        // A custom family keeps the default behind it, so the chain reads custom, default,
        // Chinese, and a glyph missing from the first is sought in that order.
        add(kDefaultFamily);
    }
    if (!add(kCjkFamily)) Log::W("Text: WenQuanYi Micro Hei not found; Chinese text shows missing glyphs");
    if (chain->entries.empty()) {
        // Not even DejaVu: take what fontconfig offers rather than draw nothing.
        if (std::optional<FontFile> any = FontLocator::Any("sans-serif")) {
            Log::Wf("Text: %s not found; falling back to %s", kDefaultFamily, any->family.c_str());
            faces_.push_back(std::make_unique<Face>(Face{*any}));
            int synth = (style.italic ? TTF_STYLE_ITALIC : 0) | (style.bold ? TTF_STYLE_BOLD : 0);
            chain->entries.push_back({faces_.back().get(), synth});
        } else {
            Log::E("Text: no font could be found");
        }
    }
    // Moving the unique_ptr into the map does not move the chain itself, so the raw pointer stays
    // valid after the move.
    const FaceChain* raw = chain.get();
    chains_[key] = std::move(chain);
    return raw;
}

// The synthetic style is part of the key because TTF_SetFontStyle changes the font object itself;
// one font shared by slanted and upright text would need switching before every use.
TTF_Font* TextRenderer::FontFor(const Face& face, int size, int ttfStyle) {
    auto key = std::make_tuple(&face, size, ttfStyle);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.file.path.c_str(), size, face.file.index);
    if (!font) {
        Log::Ef("Text: cannot open %s: %s", face.file.path.c_str(), TTF_GetError());
    } else {
        TTF_SetFontStyle(font, ttfStyle);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A null from a failed open is stored as well, so the same file is not tried and logged again
    // for every glyph.
    fonts_[key] = font;
    return font;
}

// Clamps the size before the lookup, so 0 and 1 share a font, as do 600 and 512. Null means a bad
// index or a font that did not open.
TTF_Font* TextRenderer::EntryFont(const FaceChain& chain, size_t entry, int size) {
    if (entry >= chain.entries.size()) return nullptr;
    return FontFor(*chain.entries[entry].face, ClampSize(size), chain.entries[entry].ttfStyle);
}

size_t TextRenderer::PickFace(const FaceChain& chain, char32_t cp, int size) {
    // ASCII goes to the first face without a glyph lookup, which keeps plain text fast and keeps
    // digits and Latin letters in the requested family.
    if (cp < 0x80) return 0;
    for (size_t i = 0; i < chain.entries.size(); ++i) {
        TTF_Font* font = EntryFont(chain, i, size);
        if (font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) return i;
    }
    return 0;
}

std::string TextRenderer::FaceFamilyFor(char32_t cp, const TextStyle& style) {
    if (!Initialise()) return {};
    const FaceChain* chain = ChainFor(style);
    if (chain->entries.empty()) return {};
    return chain->entries[PickFace(*chain, cp, style.size)].face->file.family;
}

bool TextRenderer::IsSyntheticItalic(char32_t cp, const TextStyle& style) {
    if (!Initialise()) return false;
    const FaceChain* chain = ChainFor(style);
    if (chain->entries.empty()) return false;
    // The flag is only set when the style asked for italic and an upright face was taken, so an
    // upright style gives false.
    return (chain->entries[PickFace(*chain, cp, style.size)].ttfStyle & TTF_STYLE_ITALIC) != 0;
}

float TextRenderer::LineHeight(const TextStyle& style) {
    if (!Initialise()) return 0.0f;
    const FaceChain* chain = ChainFor(style);
    TTF_Font* font = chain->entries.empty() ? nullptr : EntryFont(*chain, 0, style.size);
    // The larger of the two is taken because a font's line skip may be smaller than its glyph
    // height, and Rasterise uses this value as the height of the image.
    return font ? static_cast<float>(std::max(TTF_FontLineSkip(font), TTF_FontHeight(font))) : 0.0f;
}

float TextRenderer::Ascent(const TextStyle& style) {
    if (!Initialise()) return 0.0f;
    const FaceChain* chain = ChainFor(style);
    TTF_Font* font = chain->entries.empty() ? nullptr : EntryFont(*chain, 0, style.size);
    return font ? static_cast<float>(TTF_FontAscent(font)) : 0.0f;
}

// Splits the text by face in the same way as Rasterise, and the two must stay in step or layout
// would disagree with the drawn advance. Whole stretches are measured rather than single glyphs,
// so kerning within a stretch counts.
float TextRenderer::MeasureWidth(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty() || !Initialise()) return 0.0f;
    const FaceChain* chain = ChainFor(style);
    if (chain->entries.empty()) return 0.0f;
    // Sum the widths of the stretches drawn by one face.
    float width = 0.0f;
    size_t pos = 0;
    std::string segment;
    size_t segmentFace = 0;
    auto flush = [&] {
        if (segment.empty()) return;
        int w = 0, h = 0;
        if (TTF_Font* font = EntryFont(*chain, segmentFace, style.size); font && TTF_SizeUTF8(font, segment.c_str(), &w, &h) == 0)
            width += static_cast<float>(w);
        segment.clear();
    };
    while (pos < utf8.size()) {
        size_t start = pos;
        char32_t cp = Utf8::Next(utf8, pos);
        if (!IsDrawn(cp)) continue;
        size_t face = PickFace(*chain, cp, style.size);
        // The stretch has to be flushed before segmentFace changes, as flush measures with the old
        // face. For "Hi" followed by two ideographs from the fallback face, "Hi" is measured here
        // and the ideographs by the last flush.
        if (face != segmentFace) flush();
        segmentFace = face;
        segment.append(utf8.substr(start, pos - start));
    }
    flush();
    return width;
}

TextImage TextRenderer::RenderLine(std::string_view utf8, const TextStyle& style) {
    // Uses the clamped size, so sizes that draw the same share one entry; the key looks like
    // "DejaVu Sans|--|32|Hello".
    std::string key = StyleKey(style) + "|" + std::to_string(ClampSize(style.size)) + "|";
    key.append(utf8);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        // splice relinks the node without invalidating iterators, so the one stored in cache_
        // still points to the entry after it moves to the front.
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->second;
    }
    TextImage image = Rasterise(utf8, style);
    lru_.emplace_front(key, image);
    cache_[key] = lru_.begin();
    while (lru_.size() > kCacheLimit) {
        // The map entry goes first, because its key is read from the list node that pop_back
        // destroys.
        cache_.erase(lru_.back().first);
        lru_.pop_back();
    }
    // The copy shares the pixels through a shared_ptr, so an image still held by a caller survives
    // its eviction from the cache.
    return image;
}

// Works in passes: cut into stretches, place them, render each to a surface, then merge the
// surfaces into one image. Without a usable first font the result is empty, with all sizes zero.
TextImage TextRenderer::Rasterise(std::string_view utf8, const TextStyle& style) {
    TextImage out;
    if (!Initialise()) return out;
    const FaceChain* chain = ChainFor(style);
    if (chain->entries.empty()) return out;
    // Checking the first font here covers the EntryFont calls below: PickFace returns either an
    // entry whose font opened or 0, which is this one.
    TTF_Font* primary = EntryFont(*chain, 0, style.size);
    if (!primary) return out;
    out.ascent = TTF_FontAscent(primary);
    out.height = static_cast<int>(LineHeight(style));

    // Cut the line into stretches of one face, each with its pen position.
    struct Segment {
        size_t face;
        std::string text;
        int x = 0;
    };
    std::vector<Segment> segments;
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t start = pos;
        char32_t cp = Utf8::Next(utf8, pos);
        if (!IsDrawn(cp)) continue;
        size_t face = PickFace(*chain, cp, style.size);
        if (segments.empty() || segments.back().face != face) segments.push_back({face, {}, 0});
        segments.back().text.append(utf8.substr(start, pos - start));
    }
    int pen = 0;
    for (Segment& s : segments) {
        s.x = pen;
        int w = 0, h = 0;
        // Each stretch starts where the advances before it end: widths of 40 and 32 give x of 0
        // and 40 and a line width of 72.
        if (TTF_SizeUTF8(EntryFont(*chain, s.face, style.size), s.text.c_str(), &w, &h) == 0) pen += w;
    }
    out.width = pen;

    std::vector<SDL_Surface*> surfaces;
    // Glyphs such as slanted ones can reach past their advance, so the image may need to be wider
    // than pen. out.width stays the advance, which is what places the next piece.
    int right = pen;
    for (Segment& s : segments) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(EntryFont(*chain, s.face, style.size), s.text.c_str(),
                                                      SDL_Color{255, 255, 255, 255});
        // A null surface is stored too, so that surfaces[i] keeps matching segments[i] in the
        // merging loop.
        surfaces.push_back(surface);
        if (surface) right = std::max(right, s.x + surface->w);
    }
    if (right > kMaxLineWidth) {
        // Only the image is narrowed; out.width still reports the full advance.
        Log::Wf("Text: a line %d pixels wide is cut at %d", right, kMaxLineWidth);
        right = kMaxLineWidth;
    }
    bool anyInk = false;
    auto image = std::make_shared<Image>();
    image->width = std::max(right, 1);
    image->height = std::max(out.height, 1);
    image->rgba.assign(static_cast<size_t>(image->width) * image->height * 4, 0);
    for (size_t i = 0; i < segments.size(); ++i) {
        SDL_Surface* surface = surfaces[i];
        if (!surface) continue;
        SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            // Fallback faces sit on the primary face's baseline.
            int dy = out.ascent - TTF_FontAscent(EntryFont(*chain, segments[i].face, style.size));
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                int ty = y + dy;
                if (ty < 0 || ty >= image->height) continue;
                // Rows are found through pitch, in bytes, because a surface may pad its rows
                // beyond w * 4.
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
                for (int x = 0; x < argb->w; ++x) {
                    int tx = segments[i].x + x;
                    if (tx < 0 || tx >= image->width) continue;
                    auto a = static_cast<uint8_t>(row[x] >> 24);
                    if (a == 0) continue;
                    uint8_t* px = &image->rgba[(static_cast<size_t>(ty) * image->width + tx) * 4];
                    px[0] = px[1] = px[2] = 255;
                    // Where stretches overlap, the stronger coverage wins; overwriting would let
                    // the faint edge of one glyph cut into its neighbour.
                    px[3] = std::max(px[3], a);
                    anyInk = true;
                }
            }
            SDL_UnlockSurface(argb);
            // argb is the surface itself when no conversion was needed, and must then be freed
            // only once, by the call below.
            if (argb != surface) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(surface);
    }
    // Text of spaces alone ends here with its width, height and ascent set but no image, so it
    // still takes up room in a line.
    if (!anyInk) return out;
    // Fully transparent texels take the ink colour so that filtering at the
    // glyph edges never blends towards black.
    for (size_t i = 0; i < image->rgba.size(); i += 4) image->rgba[i] = image->rgba[i + 1] = image->rgba[i + 2] = 255;
    image->version = 1;
    out.image = std::move(image);
    return out;
}

// Empty text lays out to no lines, so the result is zero in width, height and lines.
TextMetrics TextRenderer::Measure(std::string_view utf8, const TextStyle& style, float maxWidth) {
    TextRun run{std::string(utf8), style};
    TextMetrics m;
    for (const TextLine& line : Layout(std::span<const TextRun>(&run, 1), maxWidth)) {
        m.width = std::max(m.width, line.width);
        m.height += line.height;
        ++m.lines;
    }
    return m;
}

std::vector<std::string> TextRenderer::WrapLines(std::string_view utf8, const TextStyle& style, float maxWidth) {
    TextRun run{std::string(utf8), style};
    std::vector<std::string> lines;
    for (const TextLine& line : Layout(std::span<const TextRun>(&run, 1), maxWidth)) {
        std::string text;
        // Pieces leave out line breaks and the spaces dropped at a wrap, so "a\n\nb" gives "a", an
        // empty string and "b".
        for (const LinePiece& p : line.pieces) text += run.text.substr(p.begin, p.end - p.begin);
        lines.push_back(std::move(text));
    }
    return lines;
}

// Decodes the runs into one list of glyphs, groups those into tokens, fills lines greedily as
// glyph ranges, then turns each range into pieces per run. Tokens and ranges may cross run
// borders, so a word whose style changes halfway is not broken there.
std::vector<TextLine> TextRenderer::Layout(std::span<const TextRun> runs, float maxWidth) {
    std::vector<Glyph> glyphs;
    for (size_t r = 0; r < runs.size(); ++r) {
        std::string_view text = runs[r].text;
        size_t pos = 0;
        while (pos < text.size()) {
            size_t start = pos;
            char32_t cp = Utf8::Next(text, pos);
            // Dropping the carriage return makes CR LF a single break. Its byte can still lie
            // inside a piece, where measuring and drawing skip it.
            if (cp == '\r') continue;
            glyphs.push_back({r, start, pos, cp});
        }
    }
    // Width of glyphs [a, b), measured run by run.
    auto width = [&](size_t a, size_t b) {
        float w = 0.0f;
        while (a < b) {
            size_t e = a;
            while (e < b && glyphs[e].run == glyphs[a].run) ++e;
            const TextRun& run = runs[glyphs[a].run];
            // A stretch has to stop at the end of its run, as the byte offsets and the style
            // belong to that run alone.
            w += MeasureWidth(std::string_view(run.text).substr(glyphs[a].begin, glyphs[e - 1].end - glyphs[a].begin),
                              run.style);
            a = e;
        }
        return w;
    };

    // Tokens: hard breaks, stretches of spaces, and words (one ideograph, or
    // a stretch of other code points), each word with the punctuation that
    // may not begin a line.
    enum class Kind { Break, Space, Word };
    struct Token {
        Kind kind;
        size_t a, b;
    };
    std::vector<Token> tokens;
    for (size_t i = 0; i < glyphs.size();) {
        char32_t cp = glyphs[i].cp;
        size_t e = i + 1;
        if (IsLineBreak(cp)) {
            tokens.push_back({Kind::Break, i, e});
        } else if (IsSpace(cp)) {
            while (e < glyphs.size() && IsSpace(glyphs[e].cp)) ++e;
            tokens.push_back({Kind::Space, i, e});
        } else {
            // An ideograph is a word by itself, so lines may break on either side of it, but
            // closing punctuation joins it: two ideographs, a full-width comma and "world" make
            // three words, the comma going with the second.
            if (!Utf8::IsIdeographic(cp)) {
                while (e < glyphs.size() && !IsSpace(glyphs[e].cp) && !IsLineBreak(glyphs[e].cp) &&
                       (!Utf8::IsIdeographic(glyphs[e].cp) || NoBreakBefore(glyphs[e].cp)))
                    ++e;
            }
            while (e < glyphs.size() && NoBreakBefore(glyphs[e].cp)) ++e;
            tokens.push_back({Kind::Word, i, e});
        }
        i = e;
    }

    // Greedy filling, as glyph ranges.
    std::vector<std::pair<size_t, size_t>> ranges;
    std::vector<size_t> lineRun;  // a run of the line (the height of an empty line)
    bool wrap = maxWidth > 0.0f;
    bool lineEmpty = true;
    bool afterWrap = false;  // spaces that start a wrapped line are dropped
    size_t lineStart = 0, lineEnd = 0;
    float lineWidth = 0.0f;
    // Points into tokens, which must not grow while lines are being filled.
    const Token* pendingSpace = nullptr;
    // Closes the current line. at is the glyph where the break falls; it picks the run that gives
    // an empty line its height, clamped to the last glyph when the text has ended.
    auto push = [&](size_t at) {
        ranges.emplace_back(lineStart, lineEnd);
        lineRun.push_back(glyphs.empty() ? 0 : glyphs[std::min(lineEmpty ? at : lineStart, glyphs.size() - 1)].run);
        lineEmpty = true;
        lineWidth = 0.0f;
        pendingSpace = nullptr;
    };
    auto begin = [&](size_t a, size_t b, float w) {
        lineStart = a;
        lineEnd = b;
        lineWidth = w;
        lineEmpty = false;
    };
    for (const Token& t : tokens) {
        if (t.kind == Kind::Break) {
            if (lineEmpty) lineStart = lineEnd = t.a;
            push(t.a);
            afterWrap = false;
            continue;
        }
        if (t.kind == Kind::Space) {
            if (!lineEmpty) {
                // Held back until a word follows on the same line. If the line ends first, push
                // forgets the space, so it adds no width and is not drawn.
                pendingSpace = &t;
            } else if (!afterWrap) {
                begin(t.a, t.b, width(t.a, t.b));  // indentation is kept
            }
            continue;
        }
        float w = width(t.a, t.b);
        if (!lineEmpty) {
            float sw = pendingSpace ? width(pendingSpace->a, pendingSpace->b) : 0.0f;
            // With maxWidth 100, a line of 60, a space of 5 and a word of 35 just fit; a word of
            // 36 starts a new line. Moving lineEnd past the word takes the space in with it.
            if (!wrap || lineWidth + sw + w <= maxWidth) {
                lineEnd = t.b;
                lineWidth += sw + w;
                pendingSpace = nullptr;
                continue;
            }
            push(t.a);
            afterWrap = true;
        }
        if (wrap && w > maxWidth) {
            // Wider than a whole line: cut between code points.
            size_t a = t.a;
            for (size_t k = t.a + 1; k < t.b; ++k) {
                // Each cut keeps at least one glyph, so the loop advances even if a single glyph
                // is wider than the line. With glyphs of 10 and maxWidth 25, "abcde" becomes "ab",
                // "cd" and "e".
                if (width(a, k + 1) > maxWidth) {
                    begin(a, k, 0.0f);
                    push(k);
                    a = k;
                }
            }
            // The remainder stays open with its real width, so the words after it can still join
            // that line.
            begin(a, t.b, width(a, t.b));
        } else {
            begin(t.a, t.b, w);
        }
        pendingSpace = nullptr;
    }
    // Text that ends in a break has one more, empty line: "a\n" gives two. Both the fill above and
    // this step are needed to keep the last open line.
    if (!lineEmpty || (!tokens.empty() && tokens.back().kind == Kind::Break)) {
        if (lineEmpty) lineStart = lineEnd = glyphs.size();
        push(glyphs.size());
    }

    std::vector<TextLine> lines;
    for (size_t l = 0; l < ranges.size(); ++l) {
        auto [a, b] = ranges[l];
        TextLine line;
        float x = 0.0f;
        size_t k = a;
        while (k < b) {
            size_t e = k;
            while (e < b && glyphs[e].run == glyphs[k].run) ++e;
            // The width is measured again over the whole stretch of the run, and x adds up these
            // widths, so pieces sit side by side without gaps.
            LinePiece piece{glyphs[k].run, glyphs[k].begin, glyphs[e - 1].end, x, width(k, e)};
            x += piece.width;
            line.pieces.push_back(piece);
            k = e;
        }
        line.width = x;
        // The line is as tall as its tallest style; an empty line as its run's.
        std::vector<size_t> styles;
        for (auto& p : line.pieces) styles.push_back(p.run);
        // A line without pieces would have no height; it borrows the style of the run noted by
        // push, so blank lines between paragraphs keep their size.
        if (styles.empty() && !runs.empty()) styles.push_back(std::min(lineRun[l], runs.size() - 1));
        for (size_t r : styles) {
            line.height = std::max(line.height, LineHeight(runs[r].style));
            line.ascent = std::max(line.ascent, Ascent(runs[r].style));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void TextRenderer::ClearCache() {
    lru_.clear();
    cache_.clear();
}

}  // namespace platform
