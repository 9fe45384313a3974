/*
 * Builds a button for each language in the manager's list and colours the current one differently
 * from the rest. allLanguages and order_ grow together, so the same index in both means the same
 * language. A press and ChooseNext both end in ChangeLanguage, which switches the manager and then
 * recolours the buttons.
 */
#include "ui/settings/LanguageSettings.h"

#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using QuillonStudio::Debug::Log;
using platform::SystemLanguage;

CF_REGISTER_COMPONENT(LanguageSettings);

void LanguageSettings::Fields(platform::FieldVisitor& f) {
    SettingsHorizontalScrollElement::Fields(f);
    f.Field("buttonPrefab", buttonPrefab);
    f.Field("grid", grid);
    f.Field("activeColor", activeColor);
    f.Field("inActiveColor", inActiveColor);
}

void LanguageSettings::Start() {
    LocalizationManager* manager = LocalizationManager::instance.get();
    if (!manager)
        return;
    for (const auto& language : manager->languageList) {
        // Without a grid the buttons hang directly under the page.
        platform::Transform* parent = grid ? grid->transform() : transform();
        platform::GameObject* go = platform::SceneManager::InstantiatePrefab(buttonPrefab, parent);
        auto* text = go ? go->GetComponentInChildren<platform::Text>(true) : nullptr;
        auto* button = go ? go->GetComponent<platform::Button>() : nullptr;
        if (!text || !button) {
            Log::E("LanguageSettings: no button prefab '" + buttonPrefab + "'");
            return;
        }
        // The lambda below outlives this pass of the loop, so it captures the id by value and not
        // the list entry.
        const SystemLanguage id = language.languageID;
        text->text = manager->GetLocalizedValue(std::string(platform::SystemLanguageName(id)) + languageKey);
        button->onClick.Add([this, id] { ChangeLanguage(id); });
        go->SetActive(true);
        // The two lists must be filled side by side, since Recolour matches a text to its language
        // by index.
        allLanguages.emplace_back(text);
        order_.push_back(id);
    }
    Recolour();
}

void LanguageSettings::Recolour() {
    const SystemLanguage current =
        LocalizationManager::instance ? LocalizationManager::instance->currentLanguage() : SystemLanguage::English;
    // Checks both sizes, so a text without a language beside it is left alone.
    for (size_t i = 0; i < allLanguages.size() && i < order_.size(); ++i)
        if (allLanguages[i])
            allLanguages[i]->color = order_[i] == current ? activeColor : inActiveColor;
}

void LanguageSettings::ChangeLanguage(SystemLanguage lang) {
    LocalizationManager* manager = LocalizationManager::instance.get();
    // Choosing the current language again stops here, without a second switch or recolouring.
    if (!manager || manager->currentLanguage() == lang)
        return;
    manager->ChangeLanguage(lang);
    // Recolour asks the manager for the current language, so the switch has to come first.
    Recolour();
}

void LanguageSettings::ChooseNext(int step) {
    LocalizationManager* manager = LocalizationManager::instance.get();
    if (!manager || order_.empty())
        return;
    const int n = static_cast<int>(order_.size());
    // If the current language isn't in the list, counting starts from the first entry.
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (order_[static_cast<size_t>(i)] == manager->currentLanguage())
            at = i;
    // Wraps round both ends. The remainder of a negative number is negative in C++, hence the
    // added n: with 3 languages, at 0 and step -1, -1 % 3 is -1, plus 3 is 2, so the last one is
    // chosen. With a single language the result is the current one and ChangeLanguage does
    // nothing.
    ChangeLanguage(order_[static_cast<size_t>(((at + step) % n + n) % n)]);
}
