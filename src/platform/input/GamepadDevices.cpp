/*
 * Opens controllers as SDL reports them and closes them as they go, keyed by joystick instance id.
 * Start brings up SDL's controller subsystem once, Track follows the arrival and removal events,
 * and the destructor closes the pads while the subsystem is still up.
 */
#include "platform/input/GamepadDevices.h"

#include <SDL2/SDL.h>

#include "platform/log/Log.h"

using QuillonStudio::Debug::Log;

namespace platform {

GamepadDevices::~GamepadDevices() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadDevices::Start() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Wf("Gamepads: no game-controller support (%s); keyboard and mouse only", SDL_GetError());
        return false;
    }
    started_ = true;
    return true;
}

bool GamepadDevices::Track(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) {
            Log::Wf("Gamepads: cannot open controller %d: %s", e.cdevice.which, SDL_GetError());
            return false;
        }
        // An added event carries a device index but a removed one an instance id, so the key is
        // asked of the opened pad.
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads_.count(id)) {
            // SDL counts the opens of a pad; this close undoes the second one and leaves the
            // handle in pads_ valid.
            SDL_GameControllerClose(pad);  // SDL reports pads present at start twice
            return false;
        }
        pads_[id] = pad;
        Log::Df("Gamepads: %s connected", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "a pad");
        return true;
    }
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto it = pads_.find(e.cdevice.which);
        if (it == pads_.end()) return false;
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        Log::D("Gamepads: a pad was unplugged");
        return true;
    }
    return true;
}

}  // namespace platform
