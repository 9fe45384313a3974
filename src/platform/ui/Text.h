#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/engine/EnumNames.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

// A block of text in the element's rectangle: one style, rich-text markup
// (see RichText), wrapped at the rectangle's width, aligned by `alignment`.
// Sizes are interface units; the glyphs are drawn at the canvas's pixel scale
// so they stay sharp. Its preferred height is what its lines need at the
// rectangle's width (a ContentSizeFitter makes the rectangle that tall).
// Tagged colours replace `color`, keeping its alpha; untagged text uses it.
class Text : public Graphic, public ILayoutElement {
    CF_COMPONENT(Text)
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalWrapMode { Wrap, Overflow };
    // Truncate drops the lines that do not fit the height (never the first).
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    // A font family known to fontconfig; empty for the default face.
    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    float preferredWidth() const override;
    float preferredHeight() const override;
    // Lines at the rectangle's current width.
    size_t lineCount() const;

    void Populate(UiMesh& mesh) override;
    bool colorInVertices() const override { return true; }
    void Fields(FieldVisitor& f) override;

    // The render system's text renderer, or one of the program's own when
    // there is no render system (text still measures).
    static TextRenderer& Renderer();

private:
    struct Layout {
        std::string text;
        TextStyle style;
        bool markup = true;
        float width = -1.0f;
        RichText rich;
        std::vector<TextLine> lines;
        float height = 0.0f;
    };
    TextStyle BaseStyle() const;
    // Lines wrapped at `maxWidth` (<= 0: only at line breaks), cached.
    const Layout& LayoutAt(float maxWidth) const;
    float WrapWidth() const;

    mutable Layout wrapped_;
    mutable Layout unwrapped_;
};

CF_ENUM_NAMES(Text::FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic")
CF_ENUM_NAMES(Text::HorizontalWrapMode, "Wrap", "Overflow")
CF_ENUM_NAMES(Text::VerticalWrapMode, "Truncate", "Overflow")

}  // namespace platform
