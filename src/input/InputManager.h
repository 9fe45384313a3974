#pragma once

#include "platform/engine/Behaviour.h"

namespace com::quillonstudio::input {

// The hole's input front end. For now only the switches the hole sets.
class InputManager : public platform::Behaviour {
    CF_COMPONENT(InputManager)
public:
    // Gestures are accepted again.
    virtual void EnableInput();
    // Whether a one-finger drag may start a shot (camera gestures stay possible).
    virtual void EnableSingleFingerInput(bool enable);

    bool inputEnabled() const { return inputEnabled_; }
    bool singleFingerInputEnabled() const { return singleFingerInputEnabled_; }
    bool WantsUpdate() const override { return false; }

private:
    bool inputEnabled_ = true;
    bool singleFingerInputEnabled_ = true;
};

}  // namespace com::quillonstudio::input
