#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace platform {

// The device languages the platform can report, by their fixed values. Stored
// and compared by value; written to the preference store by name.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// The language's name as stored ("English", "SerboCroatian", ...).
std::string_view SystemLanguageName(SystemLanguage language);

// The language of an exact, case-sensitive name; none for anything else.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

// The language of a POSIX locale name such as "de_DE.UTF-8" or "sr_RS@latin";
// Unknown for "C", "POSIX", an empty name or a language without a value.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The device language: the first non-empty of LC_ALL, LC_MESSAGES and LANG.
SystemLanguage DetectSystemLanguage();

// Names indexed by value, for scene fields of this type.
std::span<const char* const> EnumNames(SystemLanguage);

}  // namespace platform
