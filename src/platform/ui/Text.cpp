/*
 * Lays out a string and draws it as one textured rectangle per piece of a line. LayoutAt parses
 * the markup, breaks the lines at the logical font size and caches the result, which both the
 * measuring methods and Populate read. Populate then picks the lines that fit, aligns them and
 * renders each piece at pixel scale, so line breaks do not depend on the canvas scale.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/PixelRatio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

CF_REGISTER_COMPONENT(Text);

TextRenderer& Text::Renderer() {
    Engine* engine = Engine::Current();
    if (RenderSystem* render = engine ? engine->GetSystem<RenderSystem>() : nullptr)
        return render->text();
    static TextRenderer own;
    return own;
}

TextStyle Text::BaseStyle() const {
    TextStyle s;
    s.size = std::max(1, fontSize);
    s.family = font;
    s.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    s.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    return s;
}

float Text::WrapWidth() const {
    if (horizontalOverflow != HorizontalWrapMode::Wrap)
        return 0.0f;
    const RectTransform* rt = rectTransform();
    // A rectangle of no width still wraps (every word on its own line).
    return rt ? std::max(rt->rect().width, 1e-3f) : 0.0f;
}

const Text::Layout& Text::LayoutAt(float maxWidth) const {
    // Separate slots keep a preferred width query, which never wraps, from throwing out the
    // wrapped layout. The returned reference stays the same object, but its contents change when
    // that slot is laid out again.
    Layout& slot = maxWidth > 0.0f ? wrapped_ : unwrapped_;
    TextStyle style = BaseStyle();
    // Everything the layout depends on must be compared here. Line spacing is left out because
    // callers apply it to the result. A fresh slot has width -1, which no caller asks for, so it
    // is always filled first.
    if (slot.width == maxWidth && slot.text == text && slot.style == style && slot.markup == supportRichText)
        return slot;
    slot.text = text;
    slot.style = style;
    slot.markup = supportRichText;
    slot.width = maxWidth;
    slot.rich = RichText::Parse(text, style, supportRichText);
    slot.lines = Renderer().Layout(slot.rich.runs, maxWidth);
    slot.height = 0.0f;
    for (const TextLine& line : slot.lines) slot.height += line.height;
    return slot;
}

float Text::preferredWidth() const {
    float w = 0.0f;
    for (const TextLine& line : LayoutAt(0.0f).lines) w = std::max(w, line.width);
    return w;
}

float Text::preferredHeight() const {
    return LayoutAt(WrapWidth()).height * lineSpacing;
}

size_t Text::lineCount() const {
    return LayoutAt(WrapWidth()).lines.size();
}

void Text::Populate(UiMesh& mesh) {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty())
        return;
    Rect r = rt->rect();
    const Layout& layout = LayoutAt(WrapWidth());
    const Canvas* c = canvas();
    float scale = c ? c->rootCanvas()->scaleFactor() : 1.0f;
    // The scale is divided by below, so it must stay above zero.
    if (scale <= 0.0f)
        scale = 1.0f;
    // Glyphs are made at the window's own pixels and drawn at the logical size.
    scale *= PixelRatio::value();

    float total = 0.0f;
    size_t shown = 0;
    for (const TextLine& line : layout.lines) {
        float h = line.height * lineSpacing;
        // In a height of 50 with lines of 20, the third would reach 60 and is dropped. The small
        // allowance absorbs rounding when the lines fit exactly.
        if (verticalOverflow == VerticalWrapMode::Truncate && shown > 0 && total + h > r.height + 0.01f)
            break;
        total += h;
        ++shown;
    }
    // The spare height goes above the text by its alignment: with 10 left over, middle starts 5
    // below the top and lower starts 10 below. Lines that overflow make the spare height negative
    // and push the start above the top.
    float y = r.yMax() - (r.height - total) * VerticalFraction(alignment);
    TextRenderer& renderer = Renderer();
    for (size_t i = 0; i < shown; ++i) {
        const TextLine& line = layout.lines[i];
        float baseline = y - line.ascent;
        float x0 = r.xMin() + (r.width - line.width) * HorizontalFraction(alignment);
        for (const LinePiece& piece : line.pieces) {
            const TextRun& run = layout.rich.runs[piece.run];
            TextStyle style = run.style;
            // Size 14 at a total scale of 3 is rendered at 42, and an image 84 pixels wide then
            // covers 28 units.
            style.size = std::max(1, static_cast<int>(std::lround(style.size * scale)));
            TextImage img = renderer.RenderLine(
                std::string_view(run.text).substr(piece.begin, piece.end - piece.begin), style);
            if (!img.image)
                continue;
            float w = img.image->width / scale, h = img.image->height / scale;
            float top = baseline + img.ascent / scale;
            const std::optional<Color>& tagged = layout.rich.colors[piece.run];
            // A tagged alpha of 0.5 under a text alpha of 0.5 gives 0.25, so fading the text fades
            // its tagged parts too.
            Color tint = tagged ? tagged->WithAlpha(tagged->a * color.a) : color;
            mesh.AddRect(Rect(x0 + piece.x, top - h, w, h), tint, img.image);
        }
        y -= line.height * lineSpacing;
    }
}

void Text::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f.Field("text", text);
    f.Field("font", font);
    f.Field("fontSize", fontSize);
    f.Field("fontStyle", fontStyle);
    f.Field("lineSpacing", lineSpacing);
    f.Field("alignment", alignment);
    f.Field("supportRichText", supportRichText);
    f.Field("horizontalOverflow", horizontalOverflow);
    f.Field("verticalOverflow", verticalOverflow);
}

}  // namespace platform
