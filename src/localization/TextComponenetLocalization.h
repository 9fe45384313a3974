#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class FieldVisitor;
class Text;
}  // namespace platform

class LocalizationManager;

// Binds the text element on its object to one localization key and shows the
// key's text in the current language, again after every language change.
class TextComponenetLocalization : public platform::Behaviour {
    CF_COMPONENT(TextComponenetLocalization)

public:
    // Set in the scene.
    std::string key;
    // The text element on the same object, found before the first frame.
    platform::Ref<platform::Text> myText;

    // Shows the current language's text for `key`.
    void LoadText();

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    platform::Ref<LocalizationManager> subscribedTo_;
};
