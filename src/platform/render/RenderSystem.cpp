/*
 * Builds a frame's draw list from the world, the UI layers and the debug shapes, in that order,
 * and passes it to the window's renderer. Render sets frameReady_ and EndFrame clears it after
 * presenting; screenshots and captures work only between the two. A requested screenshot waits in
 * screenshotPath_ until EndFrame takes it up. Without a window, captures fail with a logged error.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/UiLayer.h"
#include "platform/render/Window.h"

using QuillonStudio::Debug::Log;

namespace platform {

RenderSystem::RenderSystem(std::unique_ptr<Window> window) : window_(std::move(window)) {}

// Defined here because the header only forward-declares Window, and unique_ptr needs the full type
// to delete it.
RenderSystem::~RenderSystem() = default;

void RenderSystem::AddLayer(UiLayer* layer) {
    // A second entry would make the layer draw twice in a frame.
    if (!layer || std::find(layers_.begin(), layers_.end(), layer) != layers_.end()) return;
    layers_.push_back(layer);
}

void RenderSystem::RemoveLayer(UiLayer* layer) { std::erase(layers_, layer); }

void RenderSystem::Render() {
    frameReady_ = false;
    drawList_.Clear();
    Engine* engine = Engine::Current();
    if (!window_ || !engine) {
        // Both are normally used up by drawing; without this, shapes submitted in a run with no
        // picture would pile up.
        world_.queue().Clear();
        DebugDraw::Clear();
        return;
    }
    Camera* camera = Camera::main();
    world_.Build(*engine, camera, drawList_);
    if (!uiHidden_) {
        // Sorting a copy leaves layers_ in the order of adding, which the stable sort uses to
        // settle equal layer orders.
        std::vector<UiLayer*> ordered = layers_;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](UiLayer* a, UiLayer* b) { return a->layerOrder() < b->layerOrder(); });
        for (UiLayer* layer : ordered) layer->Draw(drawList_);
    }
    DebugDraw::Flush(drawList_);
    Renderer& renderer = window_->renderer();
    renderer.BeginFrame(camera ? camera->backgroundColor : Color::black());
    renderer.Draw(drawList_);
    frameReady_ = true;
}

void RenderSystem::RequestScreenshot(std::string path, std::function<void(bool)> done) {
    screenshotPath_ = std::move(path);
    screenshotDone_ = std::move(done);
}

void RenderSystem::EndFrame() {
    // With a window, the request waits for a drawn frame. Without one no frame will come, so it
    // goes ahead at once and `done` hears false.
    if (!screenshotPath_.empty() && (frameReady_ || !window_)) {
        // The request is moved out and reset before `done` runs, so the callback may ask for
        // another screenshot without losing it.
        std::string path = std::move(screenshotPath_);
        screenshotPath_.clear();
        auto done = std::move(screenshotDone_);
        screenshotDone_ = nullptr;
        bool saved = SaveScreenshot(path);
        if (done) done(saved);
    }
    // Saving comes before this point because presenting ends the time in which the frame may be
    // read.
    if (!window_ || !frameReady_) return;
    window_->renderer().Present();
    window_->renderer().CollectTextures();
    // Keeps a second EndFrame without a new Render from presenting again.
    frameReady_ = false;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    if (!window_) {
        Log::E("Screenshot: there is no picture in this run");
        return false;
    }
    if (!frameReady_) {
        Log::E("Screenshot: no frame is drawn yet; take it at the end of a frame");
        return false;
    }
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // A bare file name such as shot.png has no parent directory, so there is none to create.
    if (!dir.empty() && !Application::EnsureDir(dir.string())) {
        Log::Ef("Screenshot: cannot create %s", dir.string().c_str());
        return false;
    }
    return window_->renderer().SavePng(path);
}

Image RenderSystem::CaptureFrame() {
    if (!window_) {
        Log::E("Screenshot: there is no picture in this run");
        return {};
    }
    if (!frameReady_) {
        Log::E("Screenshot: no frame is drawn yet; take it at the end of a frame");
        return {};
    }
    return window_->renderer().ReadPixels();
}

std::string RenderSystem::ScreenshotPath() {
    return (std::filesystem::path(Application::cacheDir()) / "cinderfairway.png").string();
}

}  // namespace platform
