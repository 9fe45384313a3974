// The closing lines, the credits and the logo, on the fixed clock.
#include <gtest/gtest.h>

#include <cmath>

#include "ending/EngGameCreditsText.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"
#include "progression/GamePrefManager.h"
#include "support/SwitcherFixture.h"
#include "support/TempDataDir.h"

namespace {

constexpr float kUiFrame = uitest::kDt;

// The credits component on a canvas, without a language table: each closing
// line is then its key ("GameEnd0" … "GameEnd6", eight letters each).
struct CreditsFixture {
    TempDataDir dir;
    uitest::UiFixture ui;
    EngGameCreditsText* credits = nullptr;
    platform::Text* lines = nullptr;
    platform::Text* scroll = nullptr;
    platform::CanvasGroup* logo = nullptr;

    CreditsFixture() {
        platform::Time::Reset();
        platform::Canvas* canvas = ui.MakeCanvas();
        lines = ui.MakeRect(canvas, "EndGame", {0.0f, 0.0f}, {1200.0f, 200.0f})
                    ->gameObject()
                    ->AddComponent<platform::Text>();
        scroll = ui.MakeRect(canvas, "Credits", {0.0f, 0.0f}, {1200.0f, 0.0f})
                     ->gameObject()
                     ->AddComponent<platform::Text>();
        logo = ui.MakeRect(canvas, "Logo", {0.0f, 0.0f}, {400.0f, 400.0f})
                   ->gameObject()
                   ->AddComponent<platform::CanvasGroup>();
        platform::GameObject* go = platform::GameObject::Create("EndCredits");
        go->SetActive(false);
        credits = go->AddComponent<EngGameCreditsText>();
        credits->endGame = lines;
        credits->scrollCredits = scroll;
        credits->logoCanvas = logo;
        go->SetActive(true);
        ui.Frame();
    }
    bool Shown(const platform::Component* c) const { return c->gameObject()->activeInHierarchy(); }
};

}  // namespace

TEST(EndCredits, TheLetterDelaySharesWhatThePausesLeaveAmongTheTypedLetters) {
    EXPECT_EQ(EngGameCreditsText::CountTypedLetters({"ab c", "d\ne\rf", "", "  "}), 6);
    // Letters, not bytes: each of these takes one pause.
    EXPECT_EQ(EngGameCreditsText::CountTypedLetters({"城市 已经", "Straße"}), 10);
    EXPECT_FLOAT_EQ(EngGameCreditsText::LetterDelay(47.0f, 100, 7), (47.0f - 16.45f) / 100.0f);
    EXPECT_FLOAT_EQ(EngGameCreditsText::LetterDelay(47.0f, 0, 7), 0.0f);
}

// Seven lines of eight letters in 47 s: each line is typed, stands 1 s, fades
// in 1 s and is followed by 0.35 s; the last one stands 4.5 s longer. The
// clock only runs late at each wait, by less than a frame.
TEST(EndCredits, TheClosingLinesTakeTheirTimePlusTheLastLinesPause) {
    CreditsFixture f;
    EXPECT_FALSE(f.Shown(f.lines));
    EXPECT_FALSE(f.Shown(f.scroll));
    EXPECT_FALSE(f.Shown(f.logo));
    const float start = platform::Time::time();
    f.credits->StartEndGameLines(47.0f);
    const float d = (47.0f - 16.45f) / 56.0f;
    EXPECT_FLOAT_EQ(f.credits->delayBetweenLetters, d);
    EXPECT_TRUE(f.Shown(f.lines));
    EXPECT_EQ(f.lines->text, "G");

    // Each line starts (8 d + 2.35) s after the one before; 9 waits per line.
    const float perLine = 8.0f * d + 2.35f;
    for (int line = 0; line < 7; ++line) {
        SCOPED_TRACE(line);
        while (platform::Time::time() - start < line * perLine + 3.0f * d + 0.5f * d)
            f.ui.Frame();
        EXPECT_EQ(f.credits->currentLine(), line);
        const float late = 9.0f * line * kUiFrame;
        EXPECT_LE(f.lines->text.size(), 4u);
        EXPECT_GE(f.lines->text.size(), late > 0.0f ? 1u : 4u);
        EXPECT_EQ(f.lines->text.substr(0, 1), "G");
        EXPECT_FLOAT_EQ(f.lines->GetAlpha(), 1.0f);
    }
    const float end = 47.0f + 4.5f;
    while (platform::Time::time() - start < end - 0.01f)
        f.ui.Frame();
    EXPECT_TRUE(f.Shown(f.lines)) << "the lines may never end early";
    EXPECT_LT(f.lines->GetAlpha(), 1.0f) << "the last line is fading";
    const int waits = 7 * 9 + 1;
    while (f.Shown(f.lines) && platform::Time::time() - start < end + 2.0f)
        f.ui.Frame();
    EXPECT_FALSE(f.Shown(f.lines));
    EXPECT_LE(platform::Time::time() - start, end + (waits + 1) * kUiFrame);
    EXPECT_EQ(f.credits->currentLine(), -1);
}

TEST(EndCredits, TheCreditsRiseByTwiceTheirHeightThenTheLogoThenTheFirstHole) {
    CreditsFixture f;
    f.dir.AddScene("Hole00");
    MakeSwitcher(MakeLevelList(2));
    GamePrefManager::SetLastPlayedLevel(1);
    const float start = platform::Time::time();
    f.credits->SetUpScrollCredits(22.0f);
    EXPECT_TRUE(f.Shown(f.scroll));
    EXPECT_EQ(f.scroll->text, "endGameCredits");
    const float top = 2.0f * f.scroll->preferredHeight() + 400.0f;
    ASSERT_GT(f.scroll->preferredHeight(), 0.0f);
    // Its rectangle holds every line, so none is cut off.
    EXPECT_FLOAT_EQ(f.scroll->rectTransform()->sizeDelta().y, f.scroll->preferredHeight());

    while (platform::Time::time() - start < 11.0f)
        f.ui.Frame();
    EXPECT_NEAR(f.scroll->rectTransform()->anchoredPosition().y, top / 2.0f, top * 2.0f * kUiFrame / 22.0f);
    EXPECT_EQ(GamePrefManager::GetLastPlayedLevel(), 1);

    while (f.Shown(f.scroll) && platform::Time::time() - start < 23.0f)
        f.ui.Frame();
    EXPECT_FALSE(f.Shown(f.scroll));
    EXPECT_NEAR(platform::Time::time() - start, 22.0f, 2.0f * kUiFrame);
    EXPECT_EQ(GamePrefManager::GetLastPlayedLevel(), 0);
    EXPECT_FLOAT_EQ(f.scroll->rectTransform()->anchoredPosition().y, top);
    EXPECT_TRUE(f.Shown(f.logo));

    while (platform::Time::time() - start < 22.6f)
        f.ui.Frame();
    EXPECT_NEAR(f.logo->alpha, 0.5f, 0.05f);
    while (platform::Time::time() - start < 28.1f)
        f.ui.Frame();
    EXPECT_TRUE(f.Shown(f.logo));
    EXPECT_FLOAT_EQ(f.logo->alpha, 1.0f);
    // Without the interface the first hole loads at once after the logo.
    while (platform::SceneManager::GetActiveSceneName() != "Hole00" && platform::Time::time() - start < 30.0f)
        f.ui.Frame();
    EXPECT_EQ(platform::SceneManager::GetActiveSceneName(), "Hole00");
    EXPECT_NEAR(platform::Time::time() - start, 22.0f + 1.2f + 5.0f, 5.0f * kUiFrame);
}
