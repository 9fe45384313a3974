#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class SettingsPanel;
class WikiPanel;

// The settings and encyclopedia testbed: opens the settings at start; Tab
// swaps to the encyclopedia and back.
class TestSettingsBed : public platform::Behaviour {
    CF_COMPONENT(TestSettingsBed)
public:
    platform::Ref<SettingsPanel> settings;
    platform::Ref<WikiPanel> wiki;
    // Which opens first: "settings" or "wiki".
    std::string first = "settings";

    void ShowSettings();
    void ShowWiki();

    void Start() override;
    void Update() override;
    void Fields(platform::FieldVisitor& f) override;
};
