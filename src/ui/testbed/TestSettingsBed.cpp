/*
 * Shows one of two panels at a time: each show method deactivates the other panel's object before
 * it opens its own. Start picks the first panel from a text field, and Tab swaps them while
 * running.
 */
#include "ui/testbed/TestSettingsBed.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "ui/settings/SettingsPanel.h"
#include "ui/wiki/WikiPanel.h"

CF_REGISTER_COMPONENT(TestSettingsBed);

void TestSettingsBed::Fields(platform::FieldVisitor& f) {
    f.Field("settings", settings);
    f.Field("wiki", wiki);
    f.Field("first", first);
}

void TestSettingsBed::Start() {
    // Text other than "wiki" opens the settings.
    if (first == "wiki")
        ShowWiki();
    else
        ShowSettings();
}

void TestSettingsBed::ShowSettings() {
    if (wiki)
        wiki->gameObject()->SetActive(false);
    if (!settings)
        return;
    settings->ShowSettingsPanel();
    settings->FadeInContentInstant();
}

void TestSettingsBed::ShowWiki() {
    if (settings)
        settings->gameObject()->SetActive(false);
    if (!wiki)
        return;
    wiki->ShowWIki(0);
    wiki->FadeInContentInstant();
}

void TestSettingsBed::Update() {
    if (!platform::Input::GetKeyDown(platform::KeyCode::Tab))
        return;
    // Reads the wiki's actual state, so no separate flag has to be kept in step.
    if (wiki && wiki->gameObject()->activeInHierarchy())
        ShowSettings();
    else
        ShowWiki();
}
