#pragma once

#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace platform {

// The game controllers SDL knows about, opened as they are plugged in and closed as they go, so that
// their button and axis events reach the game. Real windows only: headless runs never start SDL's
// controller layer (scripts give pad events directly).
class GamepadDevices {
public:
    GamepadDevices() = default;
    ~GamepadDevices();
    GamepadDevices(const GamepadDevices&) = delete;
    GamepadDevices& operator=(const GamepadDevices&) = delete;

    // Starts SDL's game-controller layer; pads already plugged in arrive as "added" events.
    bool Start();
    // Opens or closes the pad an added or removed event names; false for an event that is not the
    // arrival or departure of a pad this object tracks (so it is not passed on twice).
    bool Track(const SDL_Event& e);
    int count() const { return static_cast<int>(pads_.size()); }

private:
    std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
    bool started_ = false;
};

}  // namespace platform
