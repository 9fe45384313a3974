#pragma once

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace platform {

class Renderer;

struct WindowOptions {
    // The logical resolution, fixed for the run; the window starts this size.
    int width = 1280;
    int height = 720;
    // The window's own size in window pixels when it opens (0: the logical size); the picture scales.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    bool resizable = true;
    // No display: draw into an offscreen target (SDL's offscreen video driver
    // with an accelerated renderer, else a software renderer on a surface).
    bool headless = false;
    // Skip the accelerated renderer (reproducible pixels, slower).
    bool software = false;
    bool vsync = false;
    std::string title = "Cinder Fairway";
};

// What happened to the window since the last pump.
struct WindowEvents {
    bool quit = false;
    bool focusLost = false;
    bool focusGained = false;
    bool resized = false;
    int width = 0;  // window size after a resize, in window pixels
    int height = 0;
};

// The game's window and its renderer. The picture keeps the logical size it
// opened with; resizing or fullscreen scales it with letterboxing.
class Window {
public:
    // Opens the window (or the offscreen target); null with `error` set when
    // SDL can give neither. Also fixes Screen's size and dpi.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every queued SDL event: each goes to `onEvent` first (the input
    // devices read them there), then quit, focus and resize are summed up.
    WindowEvents PumpEvents(const std::function<void(const SDL_Event&)>& onEvent = {});

    Renderer& renderer() { return *renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool headless() const { return headless_; }
    // Switches fullscreen (desktop resolution, letterboxed).
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // The window's size in window pixels (the logical size for an offscreen target).
    void GetWindowSize(int* w, int* h) const;
    // The SDL window (none for the software surface target); platform code only.
    SDL_Window* sdlWindow() const { return window_; }

private:
    // Tells the text rasteriser how many output pixels a logical pixel covers now.
    void UpdatePixelRatio();
    Window() = default;
    bool OpenWindowed(const WindowOptions& options, std::string* error);
    bool OpenSurface(const WindowOptions& options, std::string* error);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    int width_ = 0;
    int height_ = 0;
    bool headless_ = false;
    bool fullscreen_ = false;
    bool videoInit_ = false;
};

}  // namespace platform
