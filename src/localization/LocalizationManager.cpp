/*
 * Holds the text table of the current language and swaps it when the language changes. Awake and
 * ChangeLanguage both go through LoadLanguage, which picks a configured entry, has ReadTable check
 * and parse its file, and turns a problem description into a content warning. Lookups fall back to
 * the key itself, so a failed load shows up on screen as keys. The instance is claimed in Awake
 * and given up in OnDestroy, and other components reach the table through it.
 */
#include "localization/LocalizationManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "localization/LanguageFileParser.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentErrors.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/log/Log.h"
#include "progression/GamePrefManager.h"

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(LocalizationManager);

namespace {

// A table file by its path under the assets dir (absolute paths are used as given).
std::optional<std::string> ReadLanguageFile(const std::string& file) {
    // An empty name joined to the assets dir would name the directory itself.
    if (file.empty())
        return std::nullopt;
    std::filesystem::path path(file);
    if (path.is_relative())
        path = std::filesystem::path(platform::Application::assetsDir()) / path;
    // Binary mode hands the bytes over unchanged. The carriage return of a Windows line ending is
    // later trimmed as a blank by the parser.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whole multi-byte sequences only; a table in another encoding shows as garbage.
bool IsUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow: 0xC3 shifted right by 5 is 0x6,
        // so one follows. 99 marks a byte that cannot start a sequence.
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 99;
        // A sequence cut off by the end of the text fails here, before the loop below would read
        // past it. A lead byte wanting 1 more at index 4 of 5 bytes gives 4 + 1 >= 5.
        if (extra == 99 || (extra > 0 && i + extra >= text.size()))
            return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
                return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

void LocalizationManager::Language::Fields(platform::FieldVisitor& f) {
    f.Field("languageFile", languageFile, platform::NameKind::LanguageTable);
    f.Field("languageID", languageID);
}

void LocalizationManager::Fields(platform::FieldVisitor& f) {
    f.Field("languageList", languageList);
}

void LocalizationManager::Awake() {
    // A later manager leaves before touching the instance or loading a table, so the first one's
    // state stays as it was.
    if (instance && instance.get() != this) {
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    platform::DontDestroyOnLoad(gameObject());
    // The choice made here is not stored: a device language the game lacks must
    // not pin the fallback as the player's pick.
    std::string stored = GamePrefManager::GetCurrentLanguage();
    // Calls LoadLanguage rather than ChangeLanguage, so nothing is written to the preferences and
    // no change event is raised. A stored name that does not parse leads to English.
    LoadLanguage(platform::ParseSystemLanguage(stored).value_or(platform::SystemLanguage::English));
}

void LocalizationManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the first
    // manager's claim.
    if (instance.get() == this)
        instance.Reset();
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    auto it = localizedText.find(key);
    return it == localizedText.end() ? key : it->second;
}

void LocalizationManager::ChangeLanguage(platform::SystemLanguage newLanguage) {
    // Stores the language that was loaded, which differs from the requested one when the list
    // lacks it. The event below is raised even if nothing could be loaded.
    if (LoadLanguage(newLanguage))
        GamePrefManager::SetCurrentLanguage(std::string(platform::SystemLanguageName(currentLanguage_)));
    Log::D("new language " + std::string(platform::SystemLanguageName(newLanguage)));
    onLanguageChange.Invoke();
}

bool LocalizationManager::LoadLanguage(platform::SystemLanguage wanted) {
    // An absent or unreadable file leaves the table empty: every lookup shows its key.
    localizedText.clear();
    // Set before the outcome is known, so it tells that a load was attempted, not that the table
    // has entries.
    isReady = true;
    const Language* chosen = ChooseLanguage(wanted);
    if (!chosen) {
        Log::E("LocalizationManager: no languages configured; every text shows its key");
        return false;
    }
    // Set before the file is read: an unreadable table still makes this the current language, and
    // the function still returns true.
    currentLanguage_ = chosen->languageID;
    std::string problem = ReadTable(chosen->languageFile, localizedText);
    if (!problem.empty())
        platform::ContentErrors::Warn("language table '" + chosen->languageFile + "': " + problem +
                                      "; its texts show their keys");
    return true;
}

std::string LocalizationManager::ReadTable(const std::string& languageFile,
                                           std::unordered_map<std::string, std::string>& table) {
    table.clear();
    std::optional<std::string> text = ReadLanguageFile(languageFile);
    if (!text)
        return "cannot be read";
    // A zero byte passes IsUtf8 as plain ASCII, so it is looked for separately. This catches
    // UTF-16 files, whose Latin letters carry zero bytes.
    if (text->find('\0') != std::string::npos || !IsUtf8(*text))
        return "not UTF-8 text";
    table = LanguageFileParser::Parse(*text);
    if (table.empty())
        return "holds no key=value lines";
    return {};
}

const LocalizationManager::Language* LocalizationManager::ChooseLanguage(
    platform::SystemLanguage wanted) const {
    for (const Language& language : languageList) {
        if (language.languageID == wanted)
            return &language;
    }
    // The pointer refers into languageList and holds only as long as the list is not changed.
    return languageList.empty() ? nullptr : &languageList.front();
}

std::string LocalizationManager::CurrentLanguageName() {
    if (!instance)
        return {};
    return std::string(platform::SystemLanguageName(instance->currentLanguage()));
}

void LocalizationManager::Report(nlohmann::json& state) const {
    state["language"] = std::string(platform::SystemLanguageName(currentLanguage_));
}
