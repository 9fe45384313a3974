#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SystemLanguage.h"
#include "platform/engine/Color.h"
#include "ui/settings/SettingsHorizontalScrollElement.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

// The language page: a button per configured language, in the localization
// manager's order, the current one opaque.
class LanguageSettings : public SettingsHorizontalScrollElement {
    CF_COMPONENT(LanguageSettings)
public:
    static constexpr const char* languageKey = "Language";

    // The prefab each button is made from (a text with a button).
    std::string buttonPrefab = "LanguageButton";
    platform::Ref<platform::RectTransform> grid;
    platform::Color activeColor = platform::Color{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color inActiveColor = platform::Color{1.0f, 1.0f, 1.0f, 0.5f};
    std::vector<platform::Ref<platform::Text>> allLanguages;

    void ChangeLanguage(platform::SystemLanguage lang);
    // Keyboard: the language `step` places from the current one in the list.
    void ChooseNext(int step);
    void Recolour();

    void Start() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

private:
    std::vector<platform::SystemLanguage> order_;
};
