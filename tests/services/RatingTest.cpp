#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/ServiceOverlay.h"
#include "progression/GamePrefManager.h"
#include "services/QuillonAndroidNativeTools.h"
#include "services/RateUsRequest.h"
#include "support/GamesServiceFixture.h"
#include "support/SwitcherFixture.h"

using namespace platform;

// The request as the splash will make it: after a finished hole the switcher
// records the strokes over par (once the rate-us hole is done), and the next
// splash opens the dialog for a value of 0 or less, once per data dir.
TEST(RateUs, TheDialogOpensOnceAfterAGoodHoleFromTheRateUsHoleOn) {
    struct Case {
        const char* what;
        bool rateUsHoleDone;  // index 10 scored before
        int hole;
        int strokes;  // par 3 everywhere
        bool alreadyShown;
        bool opens;
    } cases[] = {
        {"index 10 unscored", false, 12, 2, false, false},
        {"index 10 itself over par", false, 10, 6, false, true},
        {"a later hole over par", true, 12, 4, false, false},
        {"a later hole at par", true, 12, 3, false, true},
        {"a later hole under par", true, 13, 1, false, true},
        {"already shown", true, 12, 2, true, false},
    };
    for (const Case& c : cases) {
        GamesServiceFixture f;
        MakeSwitcher(MakeLevelList(15));
        if (c.rateUsHoleDone) GamePrefManager::SetSceneScore(SceneSwitcher::levels[10], 5);
        if (c.alreadyShown) GamePrefManager::AndroidRateUsShown();
        SceneSwitcher::currentLevelIndex = c.hole;
        SceneSwitcher::instance->tryToWriteScore(c.strokes);
        int before = QuillonAndroidNativeTools::dialogsOpened();

        EXPECT_EQ(RateUsRequest::AskForRating(), c.opens) << c.what;
        EXPECT_EQ(ServiceOverlay::IsOpen(), c.opens) << c.what;
        EXPECT_EQ(QuillonAndroidNativeTools::dialogsOpened() - before, c.opens ? 1 : 0) << c.what;
        EXPECT_EQ(GamePrefManager::GetScoreForRateUs(), 100) << c.what << ": the value is always cleared";
        EXPECT_FALSE(GamePrefManager::AndroidRateUsNotShown() != !(c.opens || c.alreadyShown)) << c.what;
        // The next splash never asks again.
        ServiceOverlay::CloseAll();
        SceneSwitcher::instance->tryToWriteScore(1);
        EXPECT_FALSE(RateUsRequest::AskForRating() && (c.opens || c.alreadyShown)) << c.what;
        ServiceOverlay::CloseAll();
    }
}

// The simple form shows the texts of the language tables; while it is open the
// game's touch readers see nothing.
TEST(RateUs, TheSimpleDialogUsesTheTableTextsAndHoldsTheTouches) {
    GamesServiceFixture f;
    Screen::Set(1920, 1080);
    auto* input = f.engine->AddSystem<InputSystem>();
    QuillonAndroidNativeTools::OpenRateUsDialog();
    // Without a language table the keys stand in for the texts.
    EXPECT_EQ(ServiceOverlay::OpenTexts(),
              (std::vector<std::string>{"RateUsTitle", "RateUsMessage", "RateUsRateButton", "RateUsCancelButton"}));
    input->Push(InputEvent::Touch(InputEventType::PointerDown, 3, {200, 900}));
    f.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    input->Push(InputEvent::Key(InputEventType::KeyDown, KeyCode::Escape));
    f.Frame();
    EXPECT_FALSE(ServiceOverlay::IsOpen());
    EXPECT_EQ(Input::touchCount(), 1) << "the finger still down is seen again once the dialog is gone";
}
