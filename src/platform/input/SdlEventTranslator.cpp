#include "platform/input/SdlEventTranslator.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace platform {

namespace {

std::optional<PadButton> PadButtonFromSdl(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
        default: return std::nullopt;
    }
}

std::optional<PadAxis> PadAxisFromSdl(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::TriggerRight;
        default: return std::nullopt;
    }
}


std::optional<KeyCode> KeyFromSdl(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return std::nullopt;
    }
}

int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void SdlEventTranslator::SetLogicalSize(int width, int height) {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

bool SdlEventTranslator::RendererHasLogicalSize(unsigned windowId, int* w, int* h) const {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    if (!renderer)
        return false;
    SDL_RenderGetLogicalSize(renderer, w, h);
    return *w > 0 && *h > 0;
}

bool SdlEventTranslator::WindowSize(unsigned windowId, int* w, int* h) const {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window)
        return false;
    SDL_GetWindowSize(window, w, h);
    return *w > 0 && *h > 0;
}

Vector2 SdlEventTranslator::FromWindowPixels(unsigned windowId, float x, float y) const {
    int lw = 0, lh = 0;
    if (RendererHasLogicalSize(windowId, &lw, &lh))
        return {x, static_cast<float>(lh) - y};
    int ww = 0, wh = 0;
    if (WindowSize(windowId, &ww, &wh)) {
        float scale = std::min(static_cast<float>(ww) / width_, static_cast<float>(wh) / height_);
        float offX = (ww - width_ * scale) * 0.5f;
        float offY = (wh - height_ * scale) * 0.5f;
        x = (x - offX) / scale;
        y = (y - offY) / scale;
    }
    return {x, static_cast<float>(height_) - y};
}

Vector2 SdlEventTranslator::FromFinger(unsigned windowId, float nx, float ny) const {
    int lw = 0, lh = 0;
    if (RendererHasLogicalSize(windowId, &lw, &lh))
        return {nx * lw, lh - ny * lh};
    int ww = 0, wh = 0;
    if (!WindowSize(windowId, &ww, &wh))
        return {nx * width_, height_ - ny * height_};
    return FromWindowPixels(windowId, nx * ww, ny * wh);
}

std::optional<InputEvent> SdlEventTranslator::Translate(const SDL_Event& e) const {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                return std::nullopt;
            return InputEvent::Mouse(InputEventType::PointerMove, 0,
                                     FromWindowPixels(e.motion.windowID, static_cast<float>(e.motion.x),
                                                      static_cast<float>(e.motion.y)));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = MouseButton(e.button.button);
            if (e.button.which == SDL_TOUCH_MOUSEID || button < 0)
                return std::nullopt;
            auto type =
                e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
            return InputEvent::Mouse(type, button,
                                     FromWindowPixels(e.button.windowID, static_cast<float>(e.button.x),
                                                      static_cast<float>(e.button.y)));
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID)
                return std::nullopt;
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            return InputEvent::Wheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                        : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                 : InputEventType::PointerMove;
            return InputEvent::Touch(type, static_cast<int64_t>(e.tfinger.fingerId),
                                     FromFinger(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat)
                return std::nullopt;
            auto key = KeyFromSdl(e.key.keysym.sym);
            if (!key)
                return std::nullopt;
            return InputEvent::Key(e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp,
                                   *key);
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            return InputEvent::PadConnection(e.type == SDL_CONTROLLERDEVICEADDED);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto button = PadButtonFromSdl(e.cbutton.button);
            if (!button)
                return std::nullopt;
            return InputEvent::Pad(
                e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::PadButtonDown : InputEventType::PadButtonUp,
                *button);
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto axis = PadAxisFromSdl(e.caxis.axis);
            if (!axis)
                return std::nullopt;
            float v = static_cast<float>(e.caxis.value) / 32767.0f;
            // SDL's sticks count y downwards; the game's screen space counts it upwards.
            if (*axis == PadAxis::LeftY || *axis == PadAxis::RightY)
                v = -v;
            return InputEvent::Axis(*axis, v);
        }
        case SDL_WINDOWEVENT: {
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
                return std::nullopt;
            InputEvent lost;
            lost.type = InputEventType::FocusLost;
            return lost;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace platform
