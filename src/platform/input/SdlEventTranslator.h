#pragma once

#include <optional>

#include "platform/input/InputEvent.h"

union SDL_Event;

namespace platform {

// Turns SDL's device events into input events in the game's logical screen
// space (pixels, origin bottom-left). When the window's renderer has a logical
// size SDL has already mapped the coordinates; otherwise the window is mapped
// onto the logical screen with the same centred letterbox the renderer uses.
class SdlEventTranslator {
public:
    // The game's logical resolution in pixels.
    void SetLogicalSize(int width, int height);
    int logicalWidth() const { return width_; }
    int logicalHeight() const { return height_; }

    // The input event for one SDL event, or nothing for events the input does
    // not use (mouse events SDL made up from touches, key repeats, ...).
    std::optional<InputEvent> Translate(const SDL_Event& e) const;

private:
    Vector2 FromWindowPixels(unsigned windowId, float x, float y) const;
    Vector2 FromFinger(unsigned windowId, float nx, float ny) const;
    bool RendererHasLogicalSize(unsigned windowId, int* w, int* h) const;
    bool WindowSize(unsigned windowId, int* w, int* h) const;

    int width_ = 1280;
    int height_ = 720;
};

}  // namespace platform
