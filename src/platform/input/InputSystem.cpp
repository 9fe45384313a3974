#include "platform/input/InputSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace platform {

namespace {
InputSystem* latest = nullptr;
}

InputSystem::InputSystem() {
    latest = this;
    Input::SetSource(&state_);
    InputScript::ClearConditions();
}

InputSystem::~InputSystem() {
    if (Input::source() == &state_)
        Input::SetSource(nullptr);
    if (latest == this)
        latest = nullptr;
}

InputSystem* InputSystem::current() {
    return latest;
}

void InputSystem::BeginFrame() {
    float now = Time::unscaledTime();
    if (script_)
        script_->Tick(now, screenSize(), queue_);
    if (recorder_)
        recorder_->Capture(queue_, heldOver_);
    std::vector<bool> appEvents;
    std::erase_if(queue_, [&](const InputEvent& e) {
        bool app = e.type == InputEventType::AppPause || e.type == InputEventType::AppResume;
        if (app)
            appEvents.push_back(e.type == InputEventType::AppPause);
        return app;
    });
    state_.Sample(queue_, now);
    heldOver_ = queue_.size();
    if (Engine* engine = Engine::Current())
        for (bool paused : appEvents) engine->SendApplicationPause(paused);
}

void InputSystem::Push(const InputEvent& e) {
    queue_.push_back(e);
}

void InputSystem::EnableGamepads() { pads_.Start(); }

void InputSystem::HandleSdlEvent(const SDL_Event& e) {
    if (!pads_.Track(e))
        return;
    translator_.SetLogicalSize(Screen::width(), Screen::height());
    if (auto event = translator_.Translate(e))
        queue_.push_back(*event);
}

Vector2 InputSystem::screenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

bool InputSystem::LoadScript(const std::string& path, std::string* error) {
    auto s = std::make_unique<InputScript>();
    if (!s->Load(path, error))
        return false;
    script_ = std::move(s);
    return true;
}

bool InputSystem::StartScriptText(const std::string& text, std::string* error) {
    auto s = std::make_unique<InputScript>();
    if (!s->Parse(text, error))
        return false;
    script_ = std::move(s);
    return true;
}

}  // namespace platform
