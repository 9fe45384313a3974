#pragma once

namespace com::quillonstudio::input {

// The in-game interface switches the scene's gestures off while its menu is
// open and on again when it closes.
class InputInterface {
public:
    virtual ~InputInterface() = default;
    virtual void InputEnabledHUD(bool enabled) = 0;
};

}  // namespace com::quillonstudio::input
