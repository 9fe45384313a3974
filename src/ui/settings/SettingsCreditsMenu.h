#pragma once

#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/settings/SettingsHorizontalScrollElement.h"

namespace platform {
class Text;
}
class CreditsVecticalListelement;
class SettingsVerticalScroll;

// The credits page: the credits text as one tall element of a column,
// followed by spacers.
class SettingsCreditsMenu : public SettingsHorizontalScrollElement {
    CF_COMPONENT(SettingsCreditsMenu)
public:
    static constexpr const char* CREDITS_KEY = "endGameCredits";

    // The credits text; its object also carries its list element.
    platform::Ref<platform::Text> scrollText;
    std::vector<platform::Ref<CreditsVecticalListelement>> bufferElementList;
    platform::Ref<SettingsVerticalScroll> verticalScroll;

    // Loads the text, fits its element to its height and lays the column out.
    void LoadText();
    void PassTouchToVertical(const platform::Touch& touch) override;

    void Start() override;
    void OnDestroy() override;
    void Fields(platform::FieldVisitor& f) override;

private:
    platform::Event<>::Token languageToken_ = 0;
};
