/*
 * Feeds hand-made pad events through a queue into InputState and checks what each Sample call
 * makes visible. One Sample stands for one frame: it takes events from the queue and may leave
 * some there, so the same queue is passed on from call to call. The second test checks the button
 * and axis names on their own.
 */
#include <gtest/gtest.h>

#include <deque>

#include "platform/input/Gamepad.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputState.h"

using namespace platform;

TEST(GamepadState, ButtonsAxesAndHotPlug) {
    InputState s;
    std::deque<InputEvent> q;
    q.push_back(InputEvent::PadConnection(true));
    q.push_back(InputEvent::Pad(InputEventType::PadButtonDown, PadButton::A));
    q.push_back(InputEvent::Pad(InputEventType::PadButtonUp, PadButton::A));  // waits for the next frame
    q.push_back(InputEvent::Axis(PadAxis::LeftX, 1.7f));
    // The release stays queued because A went down in this same sample; otherwise the press would
    // be over before anyone could see it. The axis event behind it is still applied now.
    s.Sample(q, 0.0f);
    EXPECT_TRUE(s.padConnected());
    EXPECT_TRUE(s.padButtonDown(PadButton::A));
    EXPECT_TRUE(s.padButton(PadButton::A));
    EXPECT_FLOAT_EQ(s.padAxis(PadAxis::LeftX), 1.0f);  // clamped
    s.Sample(q, 0.016f);
    EXPECT_TRUE(s.padButtonUp(PadButton::A));
    EXPECT_FALSE(s.padButton(PadButton::A));

    // Two pads: unplugging one keeps the other's state; the last one lets everything go.
    q.push_back(InputEvent::PadConnection(true));
    q.push_back(InputEvent::Pad(InputEventType::PadButtonDown, PadButton::B));
    s.Sample(q, 0.033f);
    q.push_back(InputEvent::PadConnection(false));
    s.Sample(q, 0.05f);
    EXPECT_TRUE(s.padButton(PadButton::B));
    q.push_back(InputEvent::PadConnection(false));
    s.Sample(q, 0.066f);
    EXPECT_FALSE(s.padConnected());
    EXPECT_FALSE(s.padButton(PadButton::B));
    // Losing the last pad reports a release for the held button, so code waiting for padButtonUp
    // is not left hanging.
    EXPECT_TRUE(s.padButtonUp(PadButton::B));
    EXPECT_FLOAT_EQ(s.padAxis(PadAxis::LeftX), 0.0f);
    q.push_back(InputEvent::PadConnection(false));  // a stray removal never goes below none
    s.Sample(q, 0.083f);
    // If the stray removal had taken the count to -1, this connection would only bring it back to
    // 0 and the pad would stay unseen.
    q.push_back(InputEvent::PadConnection(true));
    s.Sample(q, 0.1f);
    EXPECT_TRUE(s.padConnected());
}

TEST(GamepadState, NamesRoundTripCaseInsensitively) {
    // Count is the end marker and not a button, so the loop stops before it.
    for (int i = 0; i < static_cast<int>(PadButton::Count); ++i) {
        auto b = static_cast<PadButton>(i);
        EXPECT_EQ(PadButtonFromName(PadButtonName(b)), b);
    }
    for (int i = 0; i < static_cast<int>(PadAxis::Count); ++i) {
        auto a = static_cast<PadAxis>(i);
        EXPECT_EQ(PadAxisFromName(PadAxisName(a)), a);
    }
    EXPECT_EQ(PadButtonFromName("dpadleft"), PadButton::DPadLeft);
    EXPECT_FALSE(PadButtonFromName("Turbo"));
    EXPECT_FALSE(PadAxisFromName(""));
}
