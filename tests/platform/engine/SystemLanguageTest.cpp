/*
 * Checks how the platform layer names languages, parses those names, maps locale strings to a
 * language and picks one from the environment. The first three tests call free functions with
 * fixed inputs, so they need no set-up. The last one writes LC_ALL, LC_MESSAGES and LANG for each
 * row and then asks for detection, so it changes process-wide state and holds an EnvironmentGuard
 * while it does.
 */
#include <gtest/gtest.h>

#include "support/EnvironmentGuard.h"
#include "platform/engine/SystemLanguage.h"

namespace {

using platform::SystemLanguage;

TEST(SystemLanguage, NamesAndValuesAreTheFixedOnes) {
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::German), 15);
    EXPECT_EQ(static_cast<int>(SystemLanguage::SerboCroatian), 31);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    // The loop runs through Unknown itself, so each value from 0 to 42 needs a name of its own. If
    // two values shared one, parsing could return just one of them and the other would fail here.
    for (int v = 0; v <= static_cast<int>(SystemLanguage::Unknown); ++v) {
        auto language = static_cast<SystemLanguage>(v);
        EXPECT_EQ(platform::ParseSystemLanguage(platform::SystemLanguageName(language)), language) << v;
    }
}

TEST(SystemLanguage, ParsingAcceptsExactNamesOnly) {
    EXPECT_EQ(platform::ParseSystemLanguage("SerboCroatian"), SystemLanguage::SerboCroatian);
    EXPECT_EQ(platform::ParseSystemLanguage("ChineseSimplified"), SystemLanguage::ChineseSimplified);
    // Parsing is case-sensitive, does not trim, and takes no numbers: "10" is the value of English
    // but not its name. A refusal is nullopt, which differs from the valid result Unknown.
    for (const char* bad : {"Klingon", "english", "", "10", "English "}) {
        EXPECT_EQ(platform::ParseSystemLanguage(bad), std::nullopt) << '"' << bad << '"';
    }
}

TEST(SystemLanguage, LocaleNamesMapToLanguages) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"en", SystemLanguage::English},
        {"de_DE.UTF-8", SystemLanguage::German},
        {"de_AT@euro", SystemLanguage::German},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR.UTF-8", SystemLanguage::SerboCroatian},
        {"bs_BA", SystemLanguage::SerboCroatian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"tlh_XX", SystemLanguage::Unknown},
    };
    for (auto& [locale, expected] : cases) {
        EXPECT_EQ(platform::SystemLanguageFromLocale(locale), expected) << locale;
    }
}

TEST(SystemLanguage, DetectionTakesTheFirstNonEmptyVariable) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage expected;
    };
    // The search goes LC_ALL, LC_MESSAGES, LANG, and both null and "" pass on to the next. "C" is
    // not empty, so in the fourth row it ends the search with Unknown although LC_MESSAGES names
    // German.
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8", SystemLanguage::German},
        {"", "fr_FR.UTF-8", "en_US.UTF-8", SystemLanguage::French},
        {nullptr, nullptr, "zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"C", "de_DE.UTF-8", nullptr, SystemLanguage::Unknown},
        {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
    };
    EnvironmentGuard guard;
    for (const Case& c : cases) {
        EnvironmentGuard::Set("LC_ALL", c.lcAll);
        EnvironmentGuard::Set("LC_MESSAGES", c.lcMessages);
        EnvironmentGuard::Set("LANG", c.lang);
        EXPECT_EQ(platform::DetectSystemLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-");
    }
}

}  // namespace
