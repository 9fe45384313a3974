#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace platform {

struct InputSettings {
    // A press that starts within this time (unscaled seconds) and distance
    // (pixels) of the previous press counts as its next tap.
    float multiTapTime = 0.5f;
    float multiTapDistance = 20.0f;
    // The left mouse button also acts as a finger (desktop).
    bool touchFromMouse = true;
};

// The devices as sampled once per frame: the touches, the mouse and the keys.
// Sample() turns the queued events into this frame's state.
class InputState {
public:
    static constexpr int kMouseButtons = 3;

    // Applies queued events in order and removes them from the queue. A finger,
    // mouse or key changes between pressed and released at most once per
    // frame: an event that would change it again (and every later event of that
    // device) stays queued for the next frame, so a press and release queued
    // together are seen as Began in one frame and Ended in the next.
    void Sample(std::deque<InputEvent>& queue, float now);
    // Forgets every touch, button and key (no phases are reported).
    void Reset();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The i-th touch in the order the fingers went down; i must be < touchCount().
    const Touch& touch(int i) const { return touches_.at(static_cast<size_t>(i)).touch; }

    bool mouseButton(int b) const { return ValidButton(b) && mouse_[static_cast<size_t>(b)].held; }
    bool mouseButtonDown(int b) const { return ValidButton(b) && mouse_[static_cast<size_t>(b)].down; }
    bool mouseButtonUp(int b) const { return ValidButton(b) && mouse_[static_cast<size_t>(b)].up; }
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseScrollDelta() const { return scroll_; }

    bool key(KeyCode k) const { return Key(k).held; }
    bool keyDown(KeyCode k) const { return Key(k).down; }
    bool keyUp(KeyCode k) const { return Key(k).up; }

    // Game controllers (every connected pad reads as one).
    bool padConnected() const { return pads_ > 0; }
    bool padButton(PadButton b) const { return Pad(b).held; }
    bool padButtonDown(PadButton b) const { return Pad(b).down; }
    bool padButtonUp(PadButton b) const { return Pad(b).up; }
    float padAxis(PadAxis a) const;

    InputSettings settings;

private:
    struct TouchRecord {
        Touch touch;
        PointerSource source = PointerSource::Touch;
        int64_t deviceId = 0;
        Vector2 frameStart;
        float lastTime = 0.0f;
        bool changed = false;  // went down or up this frame
    };
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Channel {
        int kind;
        int64_t id;
        bool operator==(const Channel&) const = default;
    };

    static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }
    const Button& Key(KeyCode k) const;
    const Button& Pad(PadButton b) const;
    bool ApplyPad(const InputEvent& e);
    // The last pad went away: everything it held is let go.
    void ReleasePad();
    void AgePreviousFrame();
    // False when the event has to wait for the next frame.
    bool Apply(const InputEvent& e, float now);
    bool ApplyTouch(const InputEvent& e, PointerSource source, int64_t deviceId, float now);
    bool ApplyMouse(const InputEvent& e, float now);
    bool ApplyKey(const InputEvent& e);
    void CancelEverything();
    void FinishSamples(float now);
    TouchRecord* FindTouch(PointerSource source, int64_t deviceId);
    int FreeFingerId() const;
    int NextTapCount(Vector2 position, float now);
    static Channel ChannelOf(const InputEvent& e);

    std::vector<TouchRecord> touches_;
    std::array<Button, kMouseButtons> mouse_{};
    std::array<Button, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::array<Button, static_cast<size_t>(PadButton::Count)> padButtons_{};
    std::array<float, static_cast<size_t>(PadAxis::Count)> padAxes_{};
    int pads_ = 0;
    Vector2 mousePosition_;
    Vector2 scroll_;

    bool hasLastPress_ = false;
    float lastPressTime_ = 0.0f;
    Vector2 lastPressPosition_;
    int lastTapCount_ = 0;
};

}  // namespace platform
