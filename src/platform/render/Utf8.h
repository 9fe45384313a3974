#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 by code points (typewriter effects, wrapping, glyph fallback). Bad
// bytes read as U+FFFD, one byte each, so every loop moves forward.
struct Utf8 {
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at byte `pos`; advances `pos` past it. Returns 0 at the end.
    static char32_t Next(std::string_view text, size_t& pos);
    // Number of code points.
    static size_t Count(std::string_view text);
    // Byte offset of code point `index` (text.size() when past the end).
    static size_t ByteOffset(std::string_view text, size_t index);
    // `count` code points starting at code point `first` (clamped to the text).
    static std::string Substring(std::string_view text, size_t first, size_t count = std::string::npos);
    // Appends the UTF-8 encoding of `cp`.
    static void Append(std::string& out, char32_t cp);
    // CJK ideographs, kana, Hangul and their punctuation: a line may break
    // before or after any of them.
    static bool IsIdeographic(char32_t cp);
};

}  // namespace platform
