/*
 * Drives the service's own screens through queued input events and checks both what they show and
 * what reaches the game. The achievements test signs in, unlocks one entry and compares the
 * screen's text lines with the catalog, then closes the screen in two ways. The dialog test clicks
 * fixed screen points and watches the answer callback. Pushed events take effect in the next
 * Frame(), so a frame follows before each result is read.
 */
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/GamesService.h"
#include "platform/services/ServiceOverlay.h"
#include "support/GamesServiceFixture.h"

using namespace platform;

namespace {

struct OverlayFixture : GamesServiceFixture {
    OverlayFixture() {
        Application::SetAssetsDir(std::string(CF_SOURCE_DIR) + "/assets");
        // The click points in the tests assume this size, with the screen centre at (960, 540).
        Screen::Set(1920, 1080);
        input = engine->AddSystem<InputSystem>();
    }
    // Press and release go into separate frames, so the overlay handles a complete click at one
    // point.
    void Click(Vector2 at) {
        input->Push(InputEvent::Touch(InputEventType::PointerDown, 1, at));
        Frame();
        input->Push(InputEvent::Touch(InputEventType::PointerUp, 1, at));
        Frame();
    }
    InputSystem* input = nullptr;
};

}  // namespace

// The service's screen lists the catalog with what the account unlocked; the
// game sees no touch while it is open; Escape or a click closes it.
TEST(ServiceOverlay, TheAchievementsScreenListsTheCatalogAndIsModal) {
    OverlayFixture f;
    ASSERT_TRUE(f.SignIn());
    std::vector<ServiceOverlay::Entry> catalog = ServiceOverlay::Catalog();
    ASSERT_EQ(catalog.size(), 14u);
    bool reported = false;
    // Full progress unlocks the third entry and leaves the first one locked, which gives the list
    // one line of each kind to compare.
    GamesService::ReportProgress(catalog[2].id, 100, nullptr, [&](bool ok) { reported = ok; });
    f.Settle();
    ASSERT_TRUE(reported);

    // Both rounds use the same fixture, so the second also shows that the screen opens again after
    // being closed.
    for (bool byEscape : {true, false}) {
        GamesService::ShowAchievementsUI();
        f.Settle();
        ASSERT_TRUE(ServiceOverlay::IsOpen());
        std::vector<std::string> lines = ServiceOverlay::OpenTexts();
        // The 14 entries come with two further lines. Entry i stands at line i + 1, so catalog[2]
        // is found in lines[3] and catalog[0] in lines[1].
        ASSERT_EQ(lines.size(), 16u);
        EXPECT_NE(lines[3].find(catalog[2].title), std::string::npos);
        EXPECT_NE(lines[3].find("unlocked"), std::string::npos);
        EXPECT_NE(lines[1].find("locked"), std::string::npos);
        // "unlocked" contains "locked", so the check above would pass for either state; this one
        // tells them apart.
        EXPECT_EQ(lines[1].find("unlocked"), std::string::npos);

        f.input->Push(InputEvent::Touch(InputEventType::PointerDown, 1, {100, 100}));
        f.Frame();
        EXPECT_EQ(Input::touchCount(), 0) << "the game must not see the touch";
        if (byEscape) {
            // Cancelling the finger first means that Escape, not a release, closes the screen, and
            // no finger stays down for the next round.
            f.input->Push(InputEvent::Touch(InputEventType::PointerCancel, 1, {100, 100}));
            f.input->Push(InputEvent::Key(InputEventType::KeyDown, KeyCode::Escape));
            f.Frame();
        } else {
            f.input->Push(InputEvent::Touch(InputEventType::PointerUp, 1, {100, 100}));
            f.Frame();
        }
        EXPECT_FALSE(ServiceOverlay::IsOpen());
        EXPECT_FALSE(Input::pointersBlocked());
    }
}

TEST(ServiceOverlay, TheDialogAnswersWithTheButtonPressed) {
    // The points are (760, 390) on the confirming button, (1160, 390) on the declining one and
    // (960, 640) on neither. The last must leave the dialog open and unanswered, so its confirmed
    // value is not compared.
    struct Case {
        Vector2 click;  // screen pixels, origin bottom-left; the panel is centred
        bool closes;
        bool confirmed;
    } cases[] = {{{960 - 200, 540 - 150}, true, true}, {{960 + 200, 540 - 150}, true, false}, {{960, 540 + 100}, false, false}};
    for (const Case& c : cases) {
        OverlayFixture f;
        // Empty means that the callback has not run, which a plain bool could not tell from the
        // answer false.
        std::optional<bool> choice;
        ServiceOverlay::ShowDialog("Title", "Message", "Rate", "Not now", [&](bool rated) { choice = rated; });
        f.Frame();
        f.Click(c.click);
        EXPECT_EQ(ServiceOverlay::IsOpen(), !c.closes);
        EXPECT_EQ(choice.has_value(), c.closes);
        if (choice) {
            EXPECT_EQ(*choice, c.confirmed);
        }
        // The third case leaves its dialog open, with a callback that refers to the local choice,
        // so it is closed before both go out of scope.
        ServiceOverlay::CloseAll();
    }
}
