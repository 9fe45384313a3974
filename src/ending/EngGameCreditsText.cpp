/*
 * Plays the closing words of the game in two coroutines that are started separately.
 * StartEndGameLines loads the lines, works out a pause per letter from the time it is given and
 * lets TypeLines type, hold and fade one line after another. SetUpScrollCredits starts
 * ScrollCredits, which moves the credits upwards, waits for FadeLogo and then asks for level 0.
 * Restarting either part stops its own earlier coroutine first.
 */
#include "ending/EngGameCreditsText.h"

#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"
#include "ui/ColorConsts.h"
#include "ui/InGameGui.h"
#include "ui/TextTypeAnim.h"

using platform::Ref;
using platform::Routine;
using platform::Vector2;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(EngGameCreditsText);

namespace {

// LetterDelay divides by the letters counted with this test and TypeLines pauses by the same test,
// so both must agree. "Hi you" has five letters that pause.
bool TakesNoPause(const std::string& c) {
    return c == " " || c == "\n" || c == "\r";
}

void SetActive(const platform::Component* c, bool active) {
    if (c)
        c->gameObject()->SetActive(active);
}

}  // namespace

void EngGameCreditsText::Fields(platform::FieldVisitor& f) {
    f.Field("endGame", endGame);
    f.Field("scrollCredits", scrollCredits);
    f.Field("endGameLineKey", endGameLineKey);
    f.Field("lineFadeoutTime", lineFadeoutTime);
    f.Field("delatBeforeFadout", delatBeforeFadout);
    f.Field("delatAfterFadout", delatAfterFadout);
    f.Field("logoCanvas", logoCanvas);
    for (int i = 0; i < NUMBER_OF_LINES; ++i)
        f.Mention(platform::NameKind::LanguageKey, endGameLineKey + std::to_string(i));
    f.Mention(platform::NameKind::LanguageKey, endGameCreditsKey);
}

// Nothing shows until the end sequence asks for it.
void EngGameCreditsText::Awake() {
    SetActive(endGame.get(), false);
    SetActive(scrollCredits.get(), false);
    SetActive(logoCanvas.get(), false);
}

int EngGameCreditsText::CountTypedLetters(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& line : lines)
        for (const std::string& c : TextTypeAnim::Characters(line))
            n += TakesNoPause(c) ? 0 : 1;
    return n;
}

// Each line costs 2.35 seconds besides its typing, the sum of the default hold, fade and gap; the
// letters share the rest. For 30 seconds, 7 lines and 271 letters that is (30 - 16.45) / 271 =
// 0.05. The numbers are written out here, so a change of those defaults has to be made here too.
float EngGameCreditsText::LetterDelay(float time, int letters, int lines) {
    if (letters <= 0)
        return 0.0f;
    return (time - (1.0f + 1.0f + 0.35f) * static_cast<float>(lines)) / static_cast<float>(letters);
}

void EngGameCreditsText::LoadLines() {
    endGameLines.clear();
    LocalizationManager* language = LocalizationManager::instance.get();
    for (int i = 0; i < NUMBER_OF_LINES; ++i) {
        const std::string key = endGameLineKey + std::to_string(i);
        // Without a language manager the key itself becomes the text, so the list still gets its
        // seven entries.
        endGameLines.push_back(language ? language->GetLocalizedValue(key) : key);
    }
}

void EngGameCreditsText::StartEndGameLines(float time) {
    if (!endGame) {
        Log::E("EngGameCreditsText: no text for the closing lines");
        return;
    }
    SetActive(endGame.get(), true);
    LoadLines();
    delayBetweenLetters = LetterDelay(time, CountTypedLetters(endGameLines), static_cast<int>(endGameLines.size()));
    if (lines_)
        StopCoroutine(lines_);
    lines_ = StartCoroutine(TypeLines());
}

Routine EngGameCreditsText::TypeLines() {
    for (size_t i = 0; i < endGameLines.size(); ++i) {
        currentLine_ = static_cast<int>(i);
        endGame->text.clear();
        // The line before was faded to 0; without this reset the next one would be typed unseen.
        endGame->CrossFadeAlpha(1.0f, 0.0f, false);
        endGame->SetAlpha(1.0f);
        for (const std::string& c : TextTypeAnim::Characters(endGameLines[i])) {
            endGame->text += c;
            if (!TakesNoPause(c))
                co_await platform::WaitForSeconds(delayBetweenLetters);
        }
        co_await platform::WaitForSeconds(delatBeforeFadout);
        if (i + 1 == endGameLines.size())
            co_await platform::WaitForSeconds(LAST_LINE_PAUSE);
        // The fade runs inside the pause that follows it.
        endGame->CrossFadeAlpha(0.0f, lineFadeoutTime, false);
        // The fade has to be waited out: the next round clears the text and sets the alpha back to
        // 1.
        co_await platform::WaitForSeconds(lineFadeoutTime + delatAfterFadout);
    }
    currentLine_ = -1;
    SetActive(endGame.get(), false);
}

void EngGameCreditsText::SetUpScrollCredits(float time) {
    if (credits_)
        StopCoroutine(credits_);
    credits_ = StartCoroutine(ScrollCredits(time));
}

Routine EngGameCreditsText::ScrollCredits(float time) {
    creditsRunning_ = true;
    platform::RectTransform* rect = scrollCredits ? scrollCredits->rectTransform() : nullptr;
    if (rect) {
        SetActive(scrollCredits.get(), true);
        LocalizationManager* language = LocalizationManager::instance.get();
        scrollCredits->text = language ? language->GetLocalizedValue(endGameCreditsKey) : endGameCreditsKey;
        // preferredHeight is read right after this, so the layout has to be rebuilt now for the
        // new text.
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        creditsHeight_ = scrollCredits->preferredHeight();
        // The whole text shows: its rectangle as tall as its lines.
        rect->SetSizeDelta({rect->sizeDelta().x, creditsHeight_});
        const Vector2 from{0.0f, 0.0f};
        const Vector2 to{0.0f, 2.0f * creditsHeight_ + CREDITS_EXTRA_RISE};
        const float start = platform::Time::time();
        // A time of zero or less shows the start for one frame and then jumps to the end.
        for (float t = 0.0f; t < 1.0f; t = time > 0.0f ? (platform::Time::time() - start) / time : 1.0f) {
            rect->SetAnchoredPosition(Vector2::Lerp(from, to, t));
            co_await platform::WaitForNextFrame{};
        }
        // The loop ends at the first t of 1 or more without placing it, so the end position is set
        // here.
        rect->SetAnchoredPosition(to);
    }
    // Reached without a credits text as well, so the steps below do not depend on one.
    GamePrefManager::SetLastPlayedLevel(0);
    SetActive(scrollCredits.get(), false);
    // The flag covers the rise only; it is already false while the logo shows.
    creditsRunning_ = false;
    co_await FadeLogo();
    if (InGameGui* gui = InGameGui::instance.get()) {
        gui->SetUpStorySplash(
            true, 0,
            [] {
                if (SceneSwitcher* switcher = SceneSwitcher::instance.get())
                    switcher->LoadLevel(0);
            },
            static_cast<int>(ColorConsts::MenuColor::dark), false);
        // The splash loads the level through its callback; going on would ask for it a second
        // time.
        co_return;
    }
    // Without the interface (a bare scene) the course starts over at once.
    if (SceneSwitcher* switcher = SceneSwitcher::instance.get())
        switcher->LoadLevel(0);
}

// After 0.6 of the 1.2 seconds the alpha is 0.5. The logo then stands for 5 seconds and goes
// without a fade-out.
Routine EngGameCreditsText::FadeLogo() {
    if (!logoCanvas)
        co_return;
    SetActive(logoCanvas.get(), true);
    const float start = platform::Time::time();
    for (float t = 0.0f; t < 1.0f; t = (platform::Time::time() - start) / LOGO_FADE_TIME) {
        logoCanvas->alpha = t;
        co_await platform::WaitForNextFrame{};
    }
    logoCanvas->alpha = 1.0f;
    co_await platform::WaitForSeconds(LOGO_SHOW_TIME);
    SetActive(logoCanvas.get(), false);
}

// A hidden closing text reports as empty and a hidden logo as alpha 0, whatever they still hold;
// lineAlpha and creditsY are given even while their objects are hidden.
void EngGameCreditsText::Report(nlohmann::json& state) const {
    state["endingCredits"] = {{"line", currentLine_},
                              {"text", endGame && endGame->gameObject()->activeInHierarchy() ? endGame->text : ""},
                              {"lineAlpha", endGame ? endGame->GetAlpha() : 0.0f},
                              {"letterDelay", delayBetweenLetters},
                              {"creditsRunning", creditsRunning_},
                              {"creditsY", scrollCredits && scrollCredits->rectTransform()
                                               ? scrollCredits->rectTransform()->anchoredPosition().y
                                               : 0.0f},
                              {"logoAlpha", logoCanvas && logoCanvas->gameObject()->activeInHierarchy()
                                                ? logoCanvas->alpha
                                                : 0.0f}};
}
