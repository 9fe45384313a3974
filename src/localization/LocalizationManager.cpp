#include "localization/LocalizationManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "localization/LanguageFileParser.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/log/Log.h"
#include "progression/GamePrefManager.h"

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(LocalizationManager);

namespace {

// A table file by its path under the assets dir (absolute paths are used as given).
std::optional<std::string> ReadLanguageFile(const std::string& file) {
    if (file.empty())
        return std::nullopt;
    std::filesystem::path path(file);
    if (path.is_relative())
        path = std::filesystem::path(platform::Application::assetsDir()) / path;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void LocalizationManager::Language::Fields(platform::FieldVisitor& f) {
    f.Field("languageFile", languageFile);
    f.Field("languageID", languageID);
}

void LocalizationManager::Fields(platform::FieldVisitor& f) {
    f.Field("languageList", languageList);
}

void LocalizationManager::Awake() {
    if (instance && instance.get() != this) {
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    platform::DontDestroyOnLoad(gameObject());
    // The choice made here is not stored: a device language the game lacks must
    // not pin the fallback as the player's pick.
    std::string stored = GamePrefManager::GetCurrentLanguage();
    LoadLanguage(platform::ParseSystemLanguage(stored).value_or(platform::SystemLanguage::English));
}

void LocalizationManager::OnDestroy() {
    if (instance.get() == this)
        instance.Reset();
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    auto it = localizedText.find(key);
    return it == localizedText.end() ? key : it->second;
}

void LocalizationManager::ChangeLanguage(platform::SystemLanguage newLanguage) {
    if (LoadLanguage(newLanguage))
        GamePrefManager::SetCurrentLanguage(std::string(platform::SystemLanguageName(currentLanguage_)));
    Log::D("new language " + std::string(platform::SystemLanguageName(newLanguage)));
    onLanguageChange.Invoke();
}

bool LocalizationManager::LoadLanguage(platform::SystemLanguage wanted) {
    // An absent or unreadable file leaves the table empty: every lookup shows its key.
    localizedText.clear();
    isReady = true;
    const Language* chosen = ChooseLanguage(wanted);
    if (!chosen) {
        Log::E("LocalizationManager: no languages configured; every text shows its key");
        return false;
    }
    currentLanguage_ = chosen->languageID;
    std::optional<std::string> text = ReadLanguageFile(chosen->languageFile);
    if (!text) {
        Log::W("LocalizationManager: cannot read language file '" + chosen->languageFile + "'");
        return true;
    }
    localizedText = LanguageFileParser::Parse(*text);
    return true;
}

const LocalizationManager::Language* LocalizationManager::ChooseLanguage(
    platform::SystemLanguage wanted) const {
    for (const Language& language : languageList) {
        if (language.languageID == wanted)
            return &language;
    }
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
