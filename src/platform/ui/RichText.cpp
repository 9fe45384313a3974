/*
 * Cuts marked-up text into runs of one style and colour. Parse scans the text once and gathers
 * characters until ApplyTag accepts a tag; it then closes the run under the old state and goes on
 * under the new one. Open tags are held on one stack per kind, and the top of each, or the base
 * style when it is empty, decides how the next run looks.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <string>

namespace platform {

namespace {

std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named table[] = {{"black", Color(0, 0, 0)},       {"white", Color(1, 1, 1)},
                                  {"red", Color(1, 0, 0)},         {"green", Color(0, 0.5f, 0)},
                                  {"blue", Color(0, 0, 1)},        {"yellow", Color(1, 1, 0)},
                                  {"orange", Color(1, 0.647f, 0)}, {"grey", Color(0.5f, 0.5f, 0.5f)}};
    for (const Named& n : table)
        if (name == n.name)
            return n.color;
    return std::nullopt;
}

// Each kind of tag has its own stack, so kinds may cross: b can close while a later i stays open.
// For italics and bolds only the depth counts.
struct State {
    TextStyle style;
    std::vector<bool> italics, bolds;
    std::vector<int> sizes;
    std::vector<Color> colors;
};

// Applies one tag (the text between '<' and '>'); false when it is not one.
bool ApplyTag(std::string_view tag, State& s, const TextStyle& base) {
    // A closing tag with nothing open is refused, and so shown as written.
    auto close = [&](auto& stack) {
        if (stack.empty())
            return false;
        stack.pop_back();
        return true;
    };
    if (tag == "i")
        return s.italics.push_back(true), true;
    if (tag == "b")
        return s.bolds.push_back(true), true;
    if (tag == "/i")
        return close(s.italics);
    if (tag == "/b")
        return close(s.bolds);
    if (tag == "/color")
        return close(s.colors);
    if (tag == "/size")
        return close(s.sizes);
    if (tag.starts_with("color=")) {
        std::string_view v = tag.substr(6);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        std::optional<Color> c = v.starts_with("#") ? Color::FromHex(v) : NamedColor(v);
        if (!c)
            return false;
        s.colors.push_back(*c);
        return true;
    }
    if (tag.starts_with("size=")) {
        std::string_view v = tag.substr(5);
        int n = 0;
        auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole value must be a positive number: 12px, 0 and a number too large for int are
        // all refused, with the state untouched.
        if (err != std::errc() || end != v.data() + v.size() || n <= 0)
            return false;
        s.sizes.push_back(n);
        return true;
    }
    (void)base;
    return false;
}

}  // namespace

RichText RichText::Parse(std::string_view text, const TextStyle& base, bool markup) {
    RichText out;
    State s;
    std::string current;
    auto styleNow = [&] {
        TextStyle st = base;
        st.italic = base.italic || !s.italics.empty();
        st.bold = base.bold || !s.bolds.empty();
        if (!s.sizes.empty())
            st.size = s.sizes.back();
        return st;
    };
    auto colorNow = [&]() -> std::optional<Color> {
        if (s.colors.empty())
            return std::nullopt;
        return s.colors.back();
    };
    auto flush = [&] {
        if (current.empty())
            return;
        // Both lists grow together, so colors[k] belongs to runs[k]; Text relies on this when it
        // draws.
        out.runs.push_back({current, styleNow()});
        out.colors.push_back(colorNow());
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (markup && text[i] == '<') {
            size_t end = text.find('>', i + 1);
            if (end != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, end - i - 1);
                // ApplyTag changes the state at once, but the waiting text must be flushed under
                // the old one, so a copy is kept to swap back.
                State before = s;
                if (ApplyTag(tag, s, base)) {
                    // The text so far keeps the style it had before the tag.
                    std::swap(before, s);
                    flush();
                    s = std::move(before);
                    i = end + 1;
                    continue;
                }
            }
        }
        // A refused '<' is added alone and the scan goes on right after it, so a real tag that
        // ends at the same '>' is still found.
        current += text[i++];
    }
    flush();
    return out;
}

}  // namespace platform
