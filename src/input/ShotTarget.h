#pragma once

#include <functional>

#include "platform/engine/Vector2.h"

namespace com::quillonstudio::input {

// What the gesture machine asks of the golfer while a shot is armed, aimed,
// struck or taken back. Pulls are in power units (full power 1.8).
class ShotTarget {
public:
    using Callback = std::function<void()>;
    virtual ~ShotTarget() = default;

    // A shot was armed: the golfer waits until the camera shows the ball.
    virtual void OnTouchDown() = 0;
    // The ball is in view: the golfer takes his stance (only while waiting).
    virtual void StartShotProcessInput() = 0;
    // The current pull; (0, 0) while the finger is inside the cancel circle.
    virtual void OnTouchMoved(platform::Vector2 deltaTouch) = 0;
    // The finger lifted with this pull; true when a shot was struck.
    virtual bool OnTouchUp(platform::Vector2 deltaTouch) = 0;
    // The shot is taken back; `cancelFinished` (may be empty) runs once when
    // the turn-back animation has ended.
    virtual void OnTouchCancel(Callback cancelFinished) = 0;
};

}  // namespace com::quillonstudio::input
