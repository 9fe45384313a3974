/*
 * Opens the SDL window with its renderer, and turns SDL's event queue into a short summary per
 * pump. Open tries a real window first, on the offscreen video driver when headless, and falls
 * back to a bare memory surface for headless runs only. Both ways end by setting Screen and
 * creating the Renderer around the SDL renderer. The logical size stays fixed afterwards; a resize
 * only changes SDL's scale, which is passed on to PixelRatio.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/render/PixelRatio.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

using QuillonStudio::Debug::Log;

namespace platform {

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    if (options.width <= 0 || options.height <= 0) {
        SetError(error, "window size must be positive");
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here the destructor cleans
    // up whatever a failed opening left behind.
    std::unique_ptr<Window> window(new Window());
    window->width_ = options.width;
    window->height_ = options.height;
    window->headless_ = options.headless;
    std::string reason;
    bool opened = window->OpenWindowed(options, &reason);
    // A normal run must not fall back to a surface nobody can see, so it fails with the reason
    // from OpenWindowed.
    if (!opened && options.headless) opened = window->OpenSurface(options, &reason);
    if (!opened) {
        SetError(error, reason);
        return nullptr;
    }
    return window;
}

bool Window::OpenWindowed(const WindowOptions& options, std::string* error) {
    // Headless runs never look for a display; a driver chosen in the
    // environment (the tests' "dummy") still wins.
    if (options.headless && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SetError(error, std::string("cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    videoInit_ = true;
    // SDL reads this hint when a texture is created, so it is set before there is a renderer to
    // create one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = 0;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable && !options.headless) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !options.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Hi-dpi displays get a drawable at their native pixels; the logical size below scales into it.
    if (!options.headless) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    const int w = options.windowWidth > 0 ? options.windowWidth : options.width;
    const int h = options.windowHeight > 0 ? options.windowHeight : options.height;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        SetError(error, std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    // Stays false in headless runs, since the flag is not set for them.
    fullscreen_ = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!options.software) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags);
        if (!sdlRenderer_) Log::Wf("Window: no accelerated renderer (%s); drawing in software", SDL_GetError());
    }
    // Reached both when software was asked for and when the accelerated renderer could not be
    // created.
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        SetError(error, std::string("cannot create a renderer: ") + SDL_GetError());
        // Clears the window so that a headless fallback to a surface starts without one, and
        // GetWindowSize then reports the logical size.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    // SDL scales and letterboxes from here on: 1280x720 in a 1920x1200 output is drawn at 1.5 as
    // 1920x1080, with bars of 60 pixels above and below. The pixel ratio is read back from this
    // scale, so it must be updated afterwards.
    SDL_RenderSetLogicalSize(sdlRenderer_, options.width, options.height);
    UpdatePixelRatio();
    float dpi = 0.0f;
    // A dpi of 0 stands for unknown, as it does for the surface target.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0) dpi = 0.0f;
    Screen::Set(options.width, options.height, dpi);
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, options.width, options.height);
    const char* driver = SDL_GetCurrentVideoDriver();
    renderer_->SetFinishEachFrame(driver && std::string(driver) == "offscreen" && renderer_->accelerated());
    return true;
}

bool Window::OpenSurface(const WindowOptions& options, std::string* error) {
    // A surface needs no video driver. Clearing the flag also makes PumpEvents return at once and
    // keeps the destructor from quitting the subsystem twice.
    if (videoInit_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInit_ = false;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        SetError(error, std::string("cannot create an offscreen surface: ") + SDL_GetError());
        return false;
    }
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
        SetError(error, std::string("cannot create a software renderer: ") + SDL_GetError());
        return false;
    }
    Screen::Set(options.width, options.height, 0.0f);
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, options.width, options.height);
    return true;
}

Window::~Window() {
    // The order matters: the Renderer uses the SDL renderer, which in turn draws into the window
    // or surface, and the video subsystem has to outlive them.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowEvents Window::PumpEvents(const std::function<void(const SDL_Event&)>& onEvent) {
    WindowEvents events;
    if (!videoInit_) return events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (onEvent) onEvent(e);
        if (e.type == SDL_QUIT) events.quit = true;
        if (e.type != SDL_WINDOWEVENT) continue;
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: events.focusLost = true; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: events.focusGained = true; break;
            // SDL sends this for changes made by the program too, such as a fullscreen switch, not
            // just for dragging. With several in one pump the last size wins.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                UpdatePixelRatio();
                events.resized = true;
                events.width = e.window.data1;
                events.height = e.window.data2;
                break;
            case SDL_WINDOWEVENT_CLOSE: events.quit = true; break;
            default: break;
        }
    }
    return events;
}

void Window::UpdatePixelRatio() {
    if (!sdlRenderer_) return;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(sdlRenderer_, &sx, &sy);
    // The smaller axis counts if the two scales differ. A 1280x720 picture filling a 2560x1440
    // output gives 2.
    PixelRatio::Set(std::min(sx, sy));
}

void Window::GetWindowSize(int* w, int* h) const {
    *w = width_;
    *h = height_;
    // Overwrites the logical size when there is a window; both pointers must be valid.
    if (window_) SDL_GetWindowSize(window_, w, h);
}

void Window::SetFullscreen(bool on) {
    if (!window_ || headless_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Wf("Window: cannot switch fullscreen: %s", SDL_GetError());
        // The flag keeps its old value, so fullscreen() still tells what the window really shows.
        return;
    }
    fullscreen_ = on;
}

}  // namespace platform
