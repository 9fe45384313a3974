#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Reads a language table: UTF-8 lines of key=value. A line is an entry only
// when it holds exactly one "="; in the value the two characters \r become a
// line break; key and value are trimmed of blanks afterwards. A leading
// byte-order mark is dropped.
class LanguageFileParser {
public:
    using Entry = std::pair<std::string, std::string>;

    // Every entry in file order, duplicates included (for content checks).
    static std::vector<Entry> ParseEntries(std::string_view text);

    // The table: a key that appears twice keeps its first value.
    static std::unordered_map<std::string, std::string> Parse(std::string_view text);
};
