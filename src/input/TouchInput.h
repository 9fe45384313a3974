#pragma once

#include <array>

#include "input/BaseInput.h"
#include "platform/input/Touch.h"

namespace com::quillonstudio::input {

// The gesture machine read from the touch screen: touch 0 is the finger that
// aims or drags, touch 1 joins it for pan and pinch.
class TouchInput : public BaseInput {
public:
    static constexpr int NUMBER_OF_AVERAGE_TOUCHES = 10;

    TouchInput(CameraTarget* camController, ShotTarget* player, GuideTarget* guide);

    void HandleInput(float dt) override;

    // The last samples of a camera drag (for the fling), and the last pinch
    // steps with their durations (for the zoom that carries on). Written in
    // place at touchIndex, wrapping; emptied when a drag or pinch begins.
    std::array<platform::Touch, NUMBER_OF_AVERAGE_TOUCHES> touches{};
    std::array<float, NUMBER_OF_AVERAGE_TOUCHES> deltaMagnitudes{};
    std::array<float, NUMBER_OF_AVERAGE_TOUCHES> deltaMagnitudeTimes{};
    int touchIndex = 0;

private:
    void HandleFree();
    void HandleDeciding();
    void HandleTwoFingers();
    void HandleCameraOneFinger();
    // Whether a second finger is down (began, moved or resting).
    static bool SecondFingerDown();
    void StartTwoFingers();
    void StartCameraDrag();
    void AdvanceIndex();
    Pointer FirstFinger() const;
};

}  // namespace com::quillonstudio::input
