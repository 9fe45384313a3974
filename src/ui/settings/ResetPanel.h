#pragma once

#include "platform/engine/Ref.h"
#include "ui/FadePanel.h"

namespace platform {
class RectTransform;
}
class SettingsPanel;

// The question before the progress is wiped: yes forgets every hole's score
// and the last level and starts the game afresh from the menu; the settings,
// language and sound choices stay.
class ResetPanel : public FadePanel {
    CF_COMPONENT(ResetPanel)
public:
    static constexpr const char* SCREEN_NAME = "reset_panel";
    static constexpr const char* MENU_SCENE = "Menu";

    platform::Ref<SettingsPanel> settingsPanel;
    // The warning that the cloud save goes too.
    platform::Ref<platform::RectTransform> syncTextWarning;

    void ShowResetPanel();
    void ResetProgress();
    void Close();

    void Fields(platform::FieldVisitor& f) override;
};
