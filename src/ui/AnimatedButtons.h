#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"

// A button that shows, hides and switches between active and inactive by
// animating itself. Callbacks may be empty. An operation with nothing to do
// completes at once and leaves a running animation alone.
class AnimatedButtons : public platform::Behaviour {
public:
    using Callback = std::function<void()>;

    virtual void AnimateToActive(Callback callback) = 0;
    virtual void AnimateShow(Callback callback) = 0;
    virtual void AnimateHide(Callback callback) = 0;
    virtual void AnimateToInactive(Callback callback) = 0;
};
