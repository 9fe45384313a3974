#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"

namespace rendertest {

// Mesa's GL libraries are loaded with each window and unloaded when it
// closes; what they keep for the process then shows up as leaks without a
// module name that no suppression can match. Keeping them loaded for the
// whole test run leaves those allocations reachable. Missing libraries (other
// drivers) are skipped.
inline void KeepGlDriversLoaded() {
    static const bool pinned = [] {
        const char* libraries[] = {"libGLdispatch.so.0", "libglapi.so.0", "libGL.so.1", "libEGL.so.1",
                                   "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
        for (const char* lib : libraries) dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        return true;
    }();
    (void)pinned;
}

inline void UseHeadlessVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    KeepGlDriversLoaded();
}

// Reads the finished frame at the end of each frame, before the render
// system presents it (systems end their frames in the order they were added).
class FrameGrabber : public platform::EngineSystem {
public:
    platform::RenderSystem* render = nullptr;
    platform::Image frame;
    bool enabled = true;
    void EndFrame() override {
        if (enabled && render && render->frameReady()) frame = render->window()->renderer().ReadPixels();
    }
};

struct Rgba {
    int r, g, b, a;
};

inline Rgba PixelAt(const platform::Image& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

inline bool Near(Rgba c, int r, int g, int b, int tolerance = 3) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// A small offscreen world: a main camera at (0, 0, -10) with a 90° view, so
// that on the play plane one unit is a known number of pixels.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kW = 320;
    static constexpr int kH = 180;

    void SetUp() override {
        UseHeadlessVideo();
        grabber = engine.AddSystem<FrameGrabber>();
        std::string error;
        platform::WindowOptions options;
        options.width = kW;
        options.height = kH;
        options.headless = true;
        options.software = software;
        auto window = platform::Window::Open(options, &error);
        ASSERT_TRUE(window) << error;
        render = engine.AddSystem<platform::RenderSystem>(std::move(window));
        grabber->render = render;
        platform::GameObject* go = platform::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<platform::Camera>();
        camera->fieldOfView = 90.0f;
        camera->backgroundColor = platform::Color::FromBytes(10, 20, 30);
    }

    // Pixels per world unit on the play plane: half height 10 units = 90 px.
    static constexpr float kPixelsPerUnit = kH / 2.0f / 10.0f;

    const platform::Image& Frame() {
        engine.Frame(1.0f / 60.0f);
        return grabber->frame;
    }
    // The renderer pixel (origin top-left) of a play-plane point.
    static int Px(float x) { return static_cast<int>(std::lround(kW / 2.0f + x * kPixelsPerUnit)); }
    static int Py(float y) { return static_cast<int>(std::lround(kH / 2.0f - y * kPixelsPerUnit)); }

    bool software = false;
    platform::Engine engine;
    FrameGrabber* grabber = nullptr;
    platform::RenderSystem* render = nullptr;
    platform::Camera* camera = nullptr;
};

}  // namespace rendertest
