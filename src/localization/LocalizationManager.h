#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/SystemLanguage.h"

namespace platform {
class FieldVisitor;
}

// Every text the player reads, looked up by key in the table of the current
// language. A persistent singleton: the first one becomes `instance` and
// survives scene loads, a later one destroys its object.
class LocalizationManager : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(LocalizationManager)

public:
    // One configured language: its table file (a path under the assets dir,
    // e.g. "lang/German.txt") and the language it holds.
    struct Language {
        std::string languageFile;
        platform::SystemLanguage languageID = platform::SystemLanguage::English;
        void Fields(platform::FieldVisitor& f);
    };

    static inline platform::Ref<LocalizationManager> instance;

    // The table of the current language, replaced as a whole on every load.
    std::unordered_map<std::string, std::string> localizedText;
    bool isReady = false;
    // Raised after every ChangeLanguage, once the new table is in place.
    platform::Event<> onLanguageChange;
    // Set in the scene; the first entry is the fallback and the order is the
    // order the settings page lists them in.
    std::vector<Language> languageList;

    // The language whose table is loaded.
    platform::SystemLanguage currentLanguage() const { return currentLanguage_; }

    // The text for `key` in the current table, or the key itself when absent.
    std::string GetLocalizedValue(const std::string& key) const;

    // Loads `newLanguage` (the first configured language when it is not in the
    // list), stores the name of the language actually loaded and raises
    // onLanguageChange.
    void ChangeLanguage(platform::SystemLanguage newLanguage);

    // Reads a table file (a path under the assets dir). Returns what is wrong
    // with it — missing, unreadable, not text, no entries — or empty when it is
    // good; `table` holds whatever could be read.
    static std::string ReadTable(const std::string& languageFile, std::unordered_map<std::string, std::string>& table);

    // Name of the current language for the run report; empty without a manager.
    static std::string CurrentLanguageName();

    void Fields(platform::FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    void Report(nlohmann::json& state) const override;

private:
    // Picks the entry for `wanted` (else the first one) and loads its table;
    // false when no language is configured at all.
    bool LoadLanguage(platform::SystemLanguage wanted);
    // The first entry holding `wanted`, else the first entry; none for an empty list.
    const Language* ChooseLanguage(platform::SystemLanguage wanted) const;

    platform::SystemLanguage currentLanguage_ = platform::SystemLanguage::English;
};
