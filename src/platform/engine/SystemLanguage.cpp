/*
 * Converts between language values, their stored names and locale codes. The enum value doubles as
 * the index into the name table, while the code table is searched in order and may list several
 * codes for one language. Detection takes one locale string from the environment, which is cut
 * down to its language code and looked up; Chinese needs a second look at the script or territory.
 * The tables are constant, so the only outside input is the environment.
 */
#include "platform/engine/SystemLanguage.h"

#include <array>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

// Must stay in the order of the enum. The assertion below checks only the count, so two swapped
// names would still compile, and stored names would then read back as the wrong language.
constexpr std::array<const char*, 43> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};
static_assert(kNames.size() == static_cast<size_t>(SystemLanguage::Unknown) + 1, "one name per value");

// Codes must be in lower case, since the lookup lowers the locale's code and then compares
// exactly.
struct CodeEntry {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639 codes as locales spell them; old codes (iw, in, no) are still in use.
constexpr std::array<CodeEntry, 47> kCodes = {{
    {"af", SystemLanguage::Afrikaans},
    {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},
    {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
    {"zh", SystemLanguage::ChineseSimplified},
}};

// Changes A to Z only, whatever the C locale; std::tolower would depend on it. Other bytes pass
// through.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Traditional characters are the rule in Taiwan, Hong Kong and Macau; a
// script tag (zh_Hant, zh-Hans-CN) wins over the territory.
SystemLanguage ChineseVariant(std::string_view rest) {
    // The rest is what follows the language code, such as "TW" or "Hant_HK", and is empty for a
    // plain "zh", which ends up Simplified.
    std::string r = Lower(rest);
    if (r.find("hant") != std::string::npos)
        return SystemLanguage::ChineseTraditional;
    if (r.find("hans") != std::string::npos)
        return SystemLanguage::ChineseSimplified;
    // Reached only without a script tag, so the territory stands first: "tw" from zh_TW matches,
    // while "cn" falls through to Simplified.
    for (std::string_view traditional : {"tw", "hk", "mo"}) {
        if (r.starts_with(traditional))
            return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::ChineseSimplified;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    // A negative value becomes a huge index here, so the range test below catches it too and gives
    // "Unknown".
    auto index = static_cast<size_t>(language);
    if (index >= kNames.size())
        return kNames.back();
    return kNames[index];
}

// "Unknown" is itself a name in the table and yields that value, not an empty result; "english"
// yields an empty one.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i])
            return static_cast<SystemLanguage>(i);
    }
    return std::nullopt;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 hyphens are accepted too.
    std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    // For "zh_TW.UTF-8" the name is "zh_TW", the cut is 2 and the code is "zh". Without a
    // separator the cut is npos and the whole name is the code.
    size_t cut = name.find_first_of("_-");
    std::string code = Lower(name.substr(0, cut));
    if (code.empty() || code == "c" || code == "posix")
        return SystemLanguage::Unknown;
    for (const CodeEntry& entry : kCodes) {
        if (entry.code != code)
            continue;
        // In the table ChineseSimplified stands for Chinese in general; the variant is settled
        // below. The plain Chinese value never comes from a locale.
        if (entry.language != SystemLanguage::ChineseSimplified)
            return entry.language;
        // The npos test matters: npos + 1 wraps to 0, which would pass the language code itself as
        // the territory.
        return ChineseVariant(cut == std::string_view::npos ? std::string_view{} : name.substr(cut + 1));
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DetectSystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, but the first non-empty one decides even if it gives
        // Unknown: LC_ALL=C hides LANG=de_DE.
        if (value && *value)
            return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

// The argument only selects the overload by type; its value is not used. The span points at the
// static table, so it does not expire.
std::span<const char* const> EnumNames(SystemLanguage) {
    return kNames;
}

}  // namespace platform
