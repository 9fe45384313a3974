/*
 * Turns the raw text of a language file into key and value pairs. ParseEntries walks the text line
 * by line, drops what is not an entry and cleans the rest; Parse feeds its result into a hash
 * table. The work is done on views into the caller's text, and strings are made only for accepted
 * entries.
 */
#include "localization/LanguageFileParser.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::string_view Trim(std::string_view s) {
    size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// The file writes a line break inside a text as the two characters \r.
std::string ExpandLineBreaks(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'r') {
            out.push_back('\n');
            ++i;
            continue;
        }
        out.push_back(value[i]);
    }
    return out;
}

}  // namespace

std::vector<LanguageFileParser::Entry> LanguageFileParser::ParseEntries(std::string_view text) {
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::vector<Entry> entries;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a line break. Adding 1 to npos would wrap to 0 and remove
        // nothing, so the loop would never end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Both "title" and "a=b=c" are skipped here, with 0 and 2 equals signs.
        if (std::count(line.begin(), line.end(), '=') != 1)
            continue;
        size_t split = line.find('=');
        std::string_view key = Trim(line.substr(0, split));
        // A line such as "=text" names no key that anything could look up.
        if (key.empty())
            continue;
        // Expansion comes before trimming, so a \r written at either edge of the value becomes a
        // line break and is then trimmed away.
        std::string value = ExpandLineBreaks(line.substr(split + 1));
        entries.emplace_back(std::string(key), std::string(Trim(value)));
    }
    return entries;
}

std::unordered_map<std::string, std::string> LanguageFileParser::Parse(std::string_view text) {
    std::unordered_map<std::string, std::string> table;
    // With "a=1" followed by "a=2" the table holds 1, because emplace leaves a present key alone.
    for (auto& [key, value] : ParseEntries(text)) table.emplace(std::move(key), std::move(value));
    return table;
}
