#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform {
class Text;
}

// A text that types itself out, letter by letter, then fades away. Spaces and
// line breaks appear without a pause of their own.
class TextTypeAnim : public platform::Behaviour {
    CF_COMPONENT(TextTypeAnim)
public:
    // Seconds for the whole text (shared out per character).
    float animateTime = 2.0f;
    float fadeoutDelayTime = 1.5f;
    float fadeoutTime = 1.5f;
    platform::Ref<platform::Text> typeText;
    // Localization key of the text; without one (or without a language table)
    // the text's own content is typed.
    std::string key;
    std::string myText;

    // The characters of a UTF-8 text, each as its own string.
    static std::vector<std::string> Characters(const std::string& text);

    void Start() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

private:
    platform::Routine Type();
};
