/*
 * Decodes and encodes UTF-8 one code point at a time, with no state between calls. Next is the one
 * decoder: counting, byte offsets and substrings all step through the text with it, so they agree
 * on what a single character is even where bytes are broken. Append is the way back.
 */
#include "platform/render/Utf8.h"

namespace platform {

char32_t Utf8::Next(std::string_view text, size_t& pos) {
    if (pos >= text.size()) return 0;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // C0, C1 and F5 to FF start no valid sequence and 80 to BF may only continue one, so these
    // leads get length 0.
    int length = (lead >= 0xC2 && lead <= 0xDF)   ? 2
                 : (lead >= 0xE0 && lead <= 0xEF) ? 3
                 : (lead >= 0xF0 && lead <= 0xF4) ? 4
                                                  : 0;
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    // Keeps the payload bits of the lead. For E2 82 AC the mask is 0x7F >> 3 = 0x0F, the lead
    // gives 2, and the two trailing bytes make it 0x82, then 0x20AC.
    char32_t cp = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            // Consumes the lead alone, so the byte that broke the sequence is decoded afresh and a
            // good character after a cut one survives.
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return cp;
}

size_t Utf8::Count(std::string_view text) {
    size_t n = 0;
    // Tests the position, not the returned value, because an embedded NUL also decodes to 0.
    for (size_t pos = 0; pos < text.size(); ++n) Next(text, pos);
    return n;
}

size_t Utf8::ByteOffset(std::string_view text, size_t index) {
    size_t pos = 0;
    for (size_t i = 0; i < index && pos < text.size(); ++i) Next(text, pos);
    return pos;
}

std::string Utf8::Substring(std::string_view text, size_t first, size_t count) {
    size_t begin = ByteOffset(text, first);
    size_t end = begin;
    std::string_view rest = text.substr(begin);
    // The default count is npos, so the end of the text must stop this loop as well.
    for (size_t i = 0; i < count && end - begin < rest.size(); ++i) {
        size_t local = end - begin;
        Next(rest, local);
        end = begin + local;
    }
    return std::string(text.substr(begin, end - begin));
}

void Utf8::Append(std::string& out, char32_t cp) {
    // These values have no UTF-8 form; U+FFFD is written instead, as EF BF BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool Utf8::IsIdeographic(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x2FDF)      // radicals
           || (cp >= 0x3000 && cp <= 0x303F)   // CJK punctuation
           || (cp >= 0x3040 && cp <= 0x30FF)   // kana
           || (cp >= 0x3100 && cp <= 0x31FF)   // bopomofo, kana extensions
           || (cp >= 0x3400 && cp <= 0x4DBF)   // extension A
           || (cp >= 0x4E00 && cp <= 0x9FFF)   // unified ideographs
           || (cp >= 0xAC00 && cp <= 0xD7AF)   // Hangul syllables
           || (cp >= 0xF900 && cp <= 0xFAFF)   // compatibility ideographs
           || (cp >= 0xFF00 && cp <= 0xFFEF)   // full-width forms
           || (cp >= 0x20000 && cp <= 0x3FFFF);  // supplementary ideographs
}

}  // namespace platform
