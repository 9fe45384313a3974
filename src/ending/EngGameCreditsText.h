#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"

namespace platform {
class CanvasGroup;
class Text;
}  // namespace platform

// The last words of the game: seven closing lines typed one at a time over the
// night sky, then the credits rising through the screen, then the studio
// logo; after it the first hole's story screen slides in and the course
// starts over. Lives on the ending's canvas; its object stays active, its
// texts and the logo are shown only while they play.
class EngGameCreditsText : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(EngGameCreditsText)
public:
    static constexpr int NUMBER_OF_LINES = 7;
    static constexpr const char* endGameCreditsKey = "endGameCredits";
    // The extra pause after the last line, before it fades.
    static constexpr float LAST_LINE_PAUSE = 4.5f;
    // The credits rise by twice their height and this many interface units more.
    static constexpr float CREDITS_EXTRA_RISE = 400.0f;
    static constexpr float LOGO_FADE_TIME = 1.2f;
    static constexpr float LOGO_SHOW_TIME = 5.0f;

    platform::Ref<platform::Text> endGame;
    platform::Ref<platform::Text> scrollCredits;
    std::vector<std::string> endGameLines;
    std::string endGameLineKey = "GameEnd";
    float lineFadeoutTime = 1.0f;
    // Seconds between two typed letters; set by StartEndGameLines.
    float delayBetweenLetters = 0.0f;
    float delatBeforeFadout = 1.0f;
    float delatAfterFadout = 0.35f;
    platform::Ref<platform::CanvasGroup> logoCanvas;

    // Types the closing lines so that they take about `time` seconds (the
    // pause after the last line comes on top).
    void StartEndGameLines(float time);
    // Rises the credits through the screen in `time` seconds, then the logo,
    // then back to the first hole.
    void SetUpScrollCredits(float time);

    // Letters that take a typing pause: neither spaces nor line breaks.
    static int CountTypedLetters(const std::vector<std::string>& lines);
    // The typing delay for `letters` letters in `time` seconds of `lines` lines.
    static float LetterDelay(float time, int letters, int lines);

    int currentLine() const { return currentLine_; }
    bool creditsRunning() const { return creditsRunning_; }

    void Awake() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;
    // Adds "endingCredits": the line being typed, credits and logo.
    void Report(nlohmann::json& state) const override;

private:
    void LoadLines();
    platform::Routine TypeLines();
    platform::Routine ScrollCredits(float time);
    platform::Routine FadeLogo();

    platform::Coroutine lines_;
    platform::Coroutine credits_;
    int currentLine_ = -1;
    bool creditsRunning_ = false;
    float creditsHeight_ = 0.0f;
};
