#pragma once

#include "input/BaseInput.h"

namespace com::quillonstudio::input {

// The gesture machine read from a mouse: the left button is the finger.
// Left Control turns a press into a two-finger pan (with Left Alt: a pinch),
// the two fingers mirrored about the press point; the wheel zooms.
class MouseInput : public BaseInput {
public:
    static constexpr float MOUSE_DOUBLE_TAP_TIME_THRESHOLD = 0.5f;
    static constexpr float MOUSE_DOUBLE_TAP_THRESHOLD = 20.0f;

    MouseInput(CameraTarget* camController, ShotTarget* player, GuideTarget* guide);

    void HandleInput(float dt) override;
    // The window lost the pointer (focus loss): the next release is a lost
    // touch, so it cancels an aimed shot instead of striking it.
    void PointerLost();
    // Forgets a loss: the next press is a new one.
    void PointerRegained() { pointerLost_ = false; }
    bool pointerLost() const { return pointerLost_; }

    platform::Vector2 lastMousePosition;

private:
    void HandleFree();
    void HandleDeciding();
    void HandleTwoFingers();
    void HandleCameraDrag();
    void HandleWheel();
    Pointer Button() const;
    static platform::Vector2 Pointer2D();

    // The point the emulated second finger is mirrored about.
    platform::Vector2 mirrorPoint_;
    bool pointerLost_ = false;
};

}  // namespace com::quillonstudio::input
