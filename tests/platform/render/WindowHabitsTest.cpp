/*
 * Checks how WindowHabits carries a window's size and fullscreen state between runs through
 * PlayerPrefs, and how it reacts to losing and regaining focus. Restore fills in WindowOptions
 * before a window exists; a WindowHabits object then takes the events of an open window, and
 * Remember saves what it has learnt. The events are built by hand, so no real resize or focus
 * change takes place.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Window.h"
#include "platform/render/WindowHabits.h"
#include "support/RenderFixture.h"
#include "support/TempDataDir.h"

using platform::PlayerPrefs;
using platform::WindowEvents;
using platform::WindowHabits;
using platform::WindowOptions;

namespace {

// A real (offscreen-driver) window that is not a headless target, so the habits apply to it.
std::unique_ptr<platform::Window> OpenWindow(int w = 640, int h = 360) {
    // The video driver has to be chosen before the window is opened.
    rendertest::UseHeadlessVideo();
    WindowOptions o;
    o.width = 640;
    o.height = 360;
    o.windowWidth = w;
    o.windowHeight = h;
    return platform::Window::Open(o);
}

}  // namespace

TEST(WindowHabits, TheRememberedWindowIsRestoredUnlessTheCommandLineSaysOtherwise) {
    TempDataDir dir;
    // An expected size of 0 by 0 means that the saved size was not applied. One bad dimension
    // rejects both: for 100 x 900 the height stays 0 too.
    struct Case {
        int width, height, fullscreen;
        bool sizeGiven, fullscreenGiven;
        int expectWidth, expectHeight;
        bool expectFullscreen;
    } cases[] = {
        {1600, 900, 1, false, false, 1600, 900, true},
        {1600, 900, 1, true, true, 0, 0, false},    // --size and --fullscreen win
        {100, 900, 0, false, false, 0, 0, false},   // too small to be a real window
        {1600, 99999, 0, false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        // All three keys are written for each row, so nothing is left over from the row before.
        PlayerPrefs::SetInt(WindowHabits::kWidthKey, c.width);
        PlayerPrefs::SetInt(WindowHabits::kHeightKey, c.height);
        PlayerPrefs::SetInt(WindowHabits::kFullscreenKey, c.fullscreen);
        WindowOptions o;
        WindowHabits::Restore(o, c.sizeGiven, c.fullscreenGiven);
        EXPECT_EQ(o.windowWidth, c.expectWidth) << c.width << "x" << c.height;
        EXPECT_EQ(o.windowHeight, c.expectHeight) << c.width << "x" << c.height;
        EXPECT_EQ(o.fullscreen, c.expectFullscreen) << c.width << "x" << c.height;
    }
}

TEST(WindowHabits, AWindowThatWasResizedIsRememberedAndReadBack) {
    TempDataDir dir;
    auto window = OpenWindow();
    ASSERT_NE(window, nullptr);
    WindowHabits habits(window.get());
    WindowEvents resized;
    resized.resized = true;
    // Differs from the 640 by 360 the window was opened with, so the values read back can only
    // have come from the event.
    resized.width = 1024;
    resized.height = 576;
    habits.OnWindowEvents(resized);
    habits.Remember();
    WindowOptions o;
    WindowHabits::Restore(o, false, false);
    EXPECT_EQ(o.windowWidth, 1024);
    EXPECT_EQ(o.windowHeight, 576);
    EXPECT_FALSE(o.fullscreen);
}

TEST(WindowHabits, LosingFocusPausesAndMutesAndComingBackRestoresTheVolume) {
    platform::Engine engine;
    platform::AudioSystem::Install(engine);
    // Neither silent nor an obvious default, so the check after focus returns shows that this very
    // value was put back.
    platform::AudioListener::SetVolume(0.7f);
    auto window = OpenWindow();
    ASSERT_NE(window, nullptr);
    WindowHabits habits(window.get());
    WindowEvents lost, gained, both;
    lost.focusLost = true;
    gained.focusGained = true;
    both.focusLost = both.focusGained = true;

    habits.OnWindowEvents(lost);
    EXPECT_TRUE(habits.paused());
    // Muting overwrites the listener's volume, so the habits must hold the earlier value
    // themselves until focus returns.
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 0.0f);
    habits.OnWindowEvents(lost);  // a second loss must not remember the muted volume
    habits.OnWindowEvents(gained);
    EXPECT_FALSE(habits.paused());
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 0.7f);
    habits.OnWindowEvents(both);  // a flicker within one pump changes nothing
    EXPECT_FALSE(habits.paused());
}

TEST(WindowHabits, AHeadlessTargetNeverPauses) {
    WindowOptions o;
    o.width = 320;
    o.height = 180;
    o.headless = true;
    rendertest::UseHeadlessVideo();
    auto window = platform::Window::Open(o);
    ASSERT_NE(window, nullptr);
    WindowHabits habits(window.get());
    WindowEvents lost;
    // The same event pauses an ordinary window in the test above; here only the headless option
    // differs in kind.
    lost.focusLost = true;
    habits.OnWindowEvents(lost);
    EXPECT_FALSE(habits.paused());
    // A null window is accepted, and focus events then have no effect on the paused state.
    WindowHabits none(nullptr);
    none.OnWindowEvents(lost);
    EXPECT_FALSE(none.paused());
}
