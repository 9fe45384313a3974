/*
 * Types a text out one character at a time and then fades it. Start chooses the text and empties
 * the display, and Type adds the pieces that Characters cut.
 */
#include "ui/TextTypeAnim.h"

#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/Text.h"

CF_REGISTER_COMPONENT(TextTypeAnim);

void TextTypeAnim::Fields(platform::FieldVisitor& f) {
    f.Field("animateTime", animateTime);
    f.Field("fadeoutDelayTime", fadeoutDelayTime);
    f.Field("fadeoutTime", fadeoutTime);
    f.Field("typeText", typeText);
    f.Field("key", key, platform::NameKind::LanguageKey);
}

std::vector<std::string> TextTypeAnim::Characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 0x6, so "é" takes
        // two bytes. A byte matching no pattern counts as one character, which keeps the loop
        // advancing.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        if (i + length > text.size())
            length = text.size() - i;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

void TextTypeAnim::Start() {
    if (!typeText)
        typeText = GetComponent<platform::Text>();
    if (!typeText)
        return;
    LocalizationManager* manager = LocalizationManager::instance.get();
    // The full text is saved before the display is cleared, since it may come from that very
    // display.
    myText = !key.empty() && manager ? manager->GetLocalizedValue(key) : typeText->text;
    typeText->text.clear();
    StartCoroutine(Type());
}

platform::Routine TextTypeAnim::Type() {
    const std::vector<std::string> characters = Characters(myText);
    // An empty text would divide by zero, so it gets no delay. Spaces count in the share although
    // they do not pause: "a b" over 2 s gives 0.67 s each and waits twice, about 1.33 s in all.
    const float delay = characters.empty() ? 0.0f : animateTime / static_cast<float>(characters.size());
    for (const std::string& c : characters) {
        if (typeText)
            typeText->text += c;
        if (c != " " && c != "\n" && c != "\r")
            co_await platform::WaitForSeconds(delay);
    }
    co_await platform::WaitForSeconds(fadeoutDelayTime);
    if (typeText)
        typeText->CrossFadeAlpha(0.0f, fadeoutTime, false);
}
