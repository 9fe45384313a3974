/*
 * Checks the shipped language tables against each other and against the keys that the game needs.
 * English is the reference: it must hold the composed keys and those bound in scenes and prefabs,
 * and each table must then hold exactly the English key set. Together these two steps mean that a
 * key found in English is present in the other languages too. The scanner that collects bound keys
 * is itself tried on a fixture folder first, since a scanner that found nothing would let the
 * scene test pass.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "localization/LanguageFileParser.h"
#include "TextKeyScan.h"

namespace {

const std::string kAssets = CF_SOURCE_ASSETS;
// Each name serves twice: as the file name under lang/ and, with "Language" appended, as a key
// that the tables must hold.
const char* const kTables[] = {"English", "German", "SerboCroatian", "ChineseSimplified"};

// A file that cannot be opened gives an empty string, not an error, so callers have to check for
// that. Binary mode keeps carriage returns as they are in the file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TablePath(const std::string& language) {
    return kAssets + "/lang/" + language + ".txt";
}

// The set folds repeated keys into one, so duplicates have to be looked for in the entry list
// itself.
std::set<std::string> KeysOf(const std::vector<LanguageFileParser::Entry>& entries) {
    std::set<std::string> keys;
    for (auto& [key, value] : entries) keys.insert(key);
    return keys;
}

// Keys the game composes by itself; the interface keys come on top of these.
std::set<std::string> ComposedKeys() {
    std::set<std::string> keys;
    std::vector<std::string> titles;
    // Pads the number to two digits: 9 gives Hole09 and 10 gives Hole10. With "Ending" added the
    // list has 30 titles, which the next loop relies on when it indexes 0 to 29. The story keys
    // count from 0, so StoryLevel0 goes with Hole01 and StoryLevel29 with Ending.
    for (int i = 1; i <= 29; ++i) titles.push_back((i < 10 ? "Hole0" : "Hole") + std::to_string(i));
    titles.push_back("Ending");
    for (int i = 0; i < 30; ++i) {
        keys.insert(titles[i]);
        keys.insert("StoryLevel" + std::to_string(i));
        for (int k = 0; k < 3; ++k) keys.insert(titles[i] + "_wiki_" + std::to_string(k));
    }
    for (const char* id :
         {"FirstHole", "FirstHazard", "FirstPar", "Par5", "Par10", "Par15", "Par20", "Par25", "Par29",
          "CowsBack", "SecretBasement", "ButtonHitBarrels", "BasketBall", "BreaksSpines"})
        keys.insert(std::string("Achievement") + id);
    for (const char* key : {"TotalScoreLabel", "EntryLabel", "UnlockWikiLabel", "endGameCredits"})
        keys.insert(key);
    for (int i = 0; i <= 6; ++i) keys.insert("GameEnd" + std::to_string(i));
    for (const char* language : kTables) keys.insert(std::string(language) + "Language");
    return keys;
}

TEST(LanguageTables, EveryTableHoldsEnglishKeysOnceWithRealTexts) {
    const std::set<std::string> english =
        KeysOf(LanguageFileParser::ParseEntries(ReadFile(TablePath("English"))));
    for (const std::string& key : ComposedKeys()) EXPECT_TRUE(english.count(key)) << "English lacks " << key;

    std::map<std::string, std::string> ownNames;
    for (const char* language : kTables) {
        SCOPED_TRACE(language);
        std::string text = ReadFile(TablePath(language));
        ASSERT_FALSE(text.empty()) << TablePath(language);
        auto entries = LanguageFileParser::ParseEntries(text);

        // Every line that is neither blank nor a comment must be an entry:
        // a line the parser drops (a stray "=") would silently lose a text.
        size_t contentLines = 0;
        std::istringstream lines(text);
        // getline splits at the line feed only, so a blank line in a CRLF file still holds a
        // carriage return. That is why `\r` counts as blank here.
        for (std::string line; std::getline(lines, line);) {
            if (line.find_first_not_of(" \t\r") == std::string::npos || line.starts_with("#"))
                continue;
            ++contentLines;
        }
        // A repeated key adds one to both counts, so it passes here and is caught by the `seen`
        // set below.
        EXPECT_EQ(entries.size(), contentLines);

        std::set<std::string> seen;
        for (auto& [key, value] : entries) {
            EXPECT_TRUE(seen.insert(key).second) << "duplicate key " << key;
            EXPECT_FALSE(value.empty()) << "empty text for " << key;
            EXPECT_EQ(value.find('='), std::string::npos) << key;
            if (key.ends_with("Language")) {
                // emplace keeps the value from the first table that had the key, and later tables
                // are compared with that one. A language's own name must therefore read the same
                // in every table.
                auto [it, fresh] = ownNames.emplace(key, value);
                EXPECT_EQ(it->second, value) << key << " differs between tables";
            }
        }
        // Both differences are gathered before the check, so one failure names all the keys to add
        // or remove.
        std::string missing, extra;
        for (auto& key : english)
            if (!seen.count(key))
                missing += " " + key;
        for (auto& key : seen)
            if (!english.count(key))
                extra += " " + key;
        EXPECT_TRUE(missing.empty() && extra.empty())
            << "missing:" << missing << "\nnot in English:" << extra;
    }
}

// Returns one "file: key" line for each use, so a key bound in two places is listed twice, each
// time with its file.
std::vector<std::string> UnknownKeys(const std::vector<TextKeyUse>& uses,
                                     const std::set<std::string>& known) {
    std::vector<std::string> unknown;
    for (auto& use : uses)
        if (!known.count(use.key))
            unknown.push_back(use.file + ": " + use.key);
    return unknown;
}

TEST(LanguageTables, ScannerFindsEveryBoundKeyAndFlagsUnknownOnes) {
    auto uses = ScanTextKeys(std::string(CF_TEST_FIXTURES) + "/localization/scan");
    // A multiset, so a key that the scanner reports twice fails the comparison.
    std::multiset<std::string> keys;
    for (auto& use : uses) keys.insert(use.key);
    EXPECT_EQ(keys, (std::multiset<std::string>{"Hole01", "TapToContinu", "ResetCancelButton",
                                                "ResetConfirmButton"}));

    const std::set<std::string> english =
        KeysOf(LanguageFileParser::ParseEntries(ReadFile(TablePath("English"))));
    // Of the four fixture keys only the misspelt "TapToContinu" is absent from English, so exactly
    // one line must come back.
    auto unknown = UnknownKeys(uses, english);
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_NE(unknown[0].find("TapToContinu"), std::string::npos);
}

TEST(LanguageTables, EveryKeyBoundInTheAuthoredScenesExists) {
    const std::set<std::string> english =
        KeysOf(LanguageFileParser::ParseEntries(ReadFile(TablePath("English"))));
    for (const char* folder : {"/scenes", "/prefabs"}) {
        auto unknown = UnknownKeys(ScanTextKeys(kAssets + folder), english);
        std::string list;
        for (auto& line : unknown) list += "\n  " + line;
        EXPECT_TRUE(unknown.empty()) << "keys missing from the tables:" << list;
    }
}

}  // namespace
