#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/TextRenderer.h"

namespace platform {

// Text cut into runs of one style and colour. Markup: <i>…</i>, <b>…</b>,
// <size=N>…</size> and <color=#rrggbb[aa]>…</color> (or a colour name:
// black, white, red, green, blue, yellow, orange, grey). Tags nest; a tag left
// open runs to the end of the text; anything else that looks like a tag is
// shown as written.
struct RichText {
    std::vector<TextRun> runs;
    // Per run: the tagged colour, or none for the text's own colour.
    std::vector<std::optional<Color>> colors;

    static RichText Parse(std::string_view text, const TextStyle& base, bool markup);
};

}  // namespace platform
