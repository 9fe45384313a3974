/*
 * Fills the credits page and lays out its column. LoadText sets the localized text, fits the
 * element's height to it and gives the scroll the text followed by the spacers. It runs at Start
 * and again on each language change, always replacing the whole column.
 */
#include "ui/settings/SettingsCreditsMenu.h"

#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "ui/settings/CreditsVecticalListelement.h"
#include "ui/settings/SettingsVerticalScroll.h"

CF_REGISTER_COMPONENT(SettingsCreditsMenu);

void SettingsCreditsMenu::Fields(platform::FieldVisitor& f) {
    SettingsHorizontalScrollElement::Fields(f);
    f.Field("scrollText", scrollText);
    f.Field("bufferElementList", bufferElementList);
    f.Field("verticalScroll", verticalScroll);
}

void SettingsCreditsMenu::Start() {
    // A new language means a new height, so the column is laid out again.
    if (LocalizationManager::instance)
        languageToken_ = LocalizationManager::instance->onLanguageChange.Add(this, &SettingsCreditsMenu::LoadText);
    LoadText();
}

// The subscription points at this page, so it is removed here if Start made one.
void SettingsCreditsMenu::OnDestroy() {
    if (LocalizationManager::instance && languageToken_)
        LocalizationManager::instance->onLanguageChange.Remove(languageToken_);
}

void SettingsCreditsMenu::LoadText() {
    if (!scrollText)
        return;
    scrollText->text =
        LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(CREDITS_KEY) : CREDITS_KEY;
    auto* element = scrollText->GetComponent<CreditsVecticalListelement>();
    // The height is measured from the text just set, so this must follow the assignment above. The
    // width is kept.
    if (element)
        element->SetSize({element->GetSize().x, scrollText->preferredHeight()});
    if (!verticalScroll)
        return;
    // The column is gathered afresh on each call. Empty spacer slots are skipped, and without a
    // text element the column holds just the spacers.
    std::vector<platform::Ref<ScrollListElement>> column;
    if (element)
        column.emplace_back(element);
    for (auto& spacer : bufferElementList)
        if (spacer)
            column.emplace_back(spacer.get());
    verticalScroll->SetElements(column);
}

void SettingsCreditsMenu::PassTouchToVertical(const platform::Touch& touch) {
    if (verticalScroll)
        verticalScroll->HandleTouch(touch);
}
