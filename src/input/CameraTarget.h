#pragma once

#include <functional>

#include "platform/engine/Vector2.h"

namespace com::quillonstudio::input {

// What the gesture machine asks of the hole's camera. Deltas are screen
// pixels, times seconds.
class CameraTarget {
public:
    using Callback = std::function<void()>;
    virtual ~CameraTarget() = default;

    // Glides back to the ball; `callback` (may be empty) runs on arrival.
    virtual void ReturnToBestPosition(Callback callback) = 0;
    // A finger went down: true when it stopped a fling or glide.
    virtual bool CancelAnyFreeMovement() = 0;
    // `playerVisible` runs once the ball is well in view (at once if it is).
    virtual void ShowBallForShot(Callback playerVisible) = 0;
    // Two-finger pan by `deltaPosition` and pinch by `deltaMagnitude` (spread > 0).
    virtual void HandleCameraInput(platform::Vector2 deltaPosition, float deltaMagnitude) = 0;
    // End of a pinch with its summed spread and duration.
    virtual void CameraInputFinished(float deltaMagnitude, float deltaTime) = 0;
    // One-finger drag by `delta`.
    virtual void HandleSingleFingerInput(platform::Vector2 delta) = 0;
    // End of a fast drag: a fling with the summed movement and duration.
    virtual void HandleSwipe(platform::Vector2 swipeDelta, float deltaTime) = 0;
    // Mouse wheel (desktop): notches, positive comes closer.
    virtual void HandleScrollZoom(float wheelDelta) = 0;
};

}  // namespace com::quillonstudio::input
