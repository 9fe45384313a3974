#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Vector2.h"
#include "platform/input/GamepadDevices.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptRecorder.h"
#include "platform/input/InputState.h"
#include "platform/input/SdlEventTranslator.h"

union SDL_Event;

namespace platform {

// The input devices of the frame loop. Live events (HandleSdlEvent) and
// scripted ones (an input script) go into one queue; BeginFrame samples the
// queue into the state that Input reads for the rest of the frame.
//
// Positions are in the logical screen of Screen (pixels, origin bottom-left).
// The main loop: add it first among the systems, pass every polled SDL event
// to HandleSdlEvent before Engine::Frame, and after each frame check
// scriptFailed().
class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The system Input reads (the latest one made), or none.
    static InputSystem* current();

    void BeginFrame() override;

    // Queues one device event for the next sample.
    void Push(const InputEvent& e);
    // Queues the input event for an SDL event (mouse, wheel, fingers, keys,
    // focus loss); other events are ignored.
    void HandleSdlEvent(const SDL_Event& e);
    // Starts listening to game controllers (real windows); hot-plugged pads are opened and closed.
    void EnableGamepads();

    // The logical screen in pixels (Screen's size): the target of the window
    // mapping and the size a script's screen fractions refer to.
    static Vector2 screenSize();

    // Starts a script (replacing a running one); false with a message.
    bool LoadScript(const std::string& path, std::string* error);
    bool StartScriptText(const std::string& text, std::string* error);
    const InputScript* script() const { return script_.get(); }
    // Hands every event queued from now on to `recorder` (not owned; null stops).
    void SetRecorder(InputScriptRecorder* recorder) { recorder_ = recorder; }
    bool scriptRunning() const { return script_ && script_->status() == InputScript::Status::Running; }
    // A script step timed out waiting for its condition: the run failed.
    bool scriptFailed() const { return script_ && script_->failed(); }
    std::string scriptFailure() const { return script_ ? script_->failureMessage() : std::string(); }

    InputState& state() { return state_; }
    const InputState& state() const { return state_; }
    InputSettings& settings() { return state_.settings; }
    size_t queuedEvents() const { return queue_.size(); }

private:
    std::deque<InputEvent> queue_;
    InputState state_;
    SdlEventTranslator translator_;
    std::unique_ptr<InputScript> script_;
    GamepadDevices pads_;
    InputScriptRecorder* recorder_ = nullptr;
    size_t heldOver_ = 0;  // events the last sample left at the queue's front
};

}  // namespace platform
