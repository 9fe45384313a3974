/*
 * Checks how the text of a language file becomes keys and texts, first as the finished table and
 * then as the raw entry list. The table cases compare whole maps, so a surplus entry fails a case
 * just as a missing one does. The entry test covers what a map cannot show: the order of the lines
 * and repeated keys.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "localization/LanguageFileParser.h"

namespace {

using Table = std::map<std::string, std::string>;

// Copies the parsed table into an ordered map, which compares directly with the expected one and
// prints in key order when a case fails.
Table Parsed(std::string_view text) {
    auto table = LanguageFileParser::Parse(text);
    return Table(table.begin(), table.end());
}

struct ParseCase {
    const char* name;
    std::string text;
    Table expected;
};

TEST(LanguageFileParser, ReadsEntriesAsTheFormatDefines) {
    // In these literals `\\r` is a backslash followed by the letter r, two characters as a
    // language file holds them, while `\r` is a real carriage return.
    const ParseCase cases[] = {
        {"a line with two equals signs is ignored", "A=b=c\nB=kept\n", {{"B", "kept"}}},
        {"blanks around key and text are trimmed",
         "  Key \t=   Text with blanks  \n",
         {{"Key", "Text with blanks"}}},
        {"backslash r inside a value is a line break",
         "Story=first line\\rsecond line",
         {{"Story", "first line\nsecond line"}}},
        {"CRLF line ends read like LF", "A=one\r\nB=two\r\n", {{"A", "one"}, {"B", "two"}}},
        {"a line break at either end of a value is trimmed",
         "A=text\\r\nB=\\r  text",
         {{"A", "text"}, {"B", "text"}}},
        {"a leading byte-order mark is dropped",
         "\xEF\xBB\xBF"
         "First=one\nSecond=two",
         {{"First", "one"}, {"Second", "two"}}},
        {"lines without an equals sign are ignored", "# a comment\n\nplain words\nA=one", {{"A", "one"}}},
        {"a key twice keeps its first text", "A=first\nA=second", {{"A", "first"}}},
        {"backslash r in a key stays as written", "K\\r=v", {{"K\\r", "v"}}},
        {"a backslash before another letter stays", "Path=C:\\new", {{"Path", "C:\\new"}}},
        {"an empty value is an entry", "Empty=   ", {{"Empty", ""}}},
        {"a line with no key is ignored", "=orphan\nA=one", {{"A", "one"}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parsed(c.text), c.expected);
    }
}

TEST(LanguageFileParser, EntriesKeepFileOrderAndDuplicates) {
    auto entries = LanguageFileParser::ParseEntries("B=2\nA=1\nB=3\n");
    // Stops the test here on a wrong count, because the lines below index the entries.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (LanguageFileParser::Entry{"B", "2"}));
    EXPECT_EQ(entries[1], (LanguageFileParser::Entry{"A", "1"}));
    EXPECT_EQ(entries[2], (LanguageFileParser::Entry{"B", "3"}));
}

}  // namespace
