#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/WorldRenderer.h"

namespace platform {

class Window;
class UiLayer;

// The picture half of the frame loop. Render() (after LateUpdate) draws the
// world seen by Camera::main(), the camera's screen pass, then the UI layers
// into the frame; EndFrame() presents it. Between the two, end-of-frame
// routines may read the finished frame (SaveScreenshot). Without a window
// (headless, no picture) nothing is drawn, but text still measures.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<Window> window = nullptr);
    ~RenderSystem() override;

    void Render() override;
    void EndFrame() override;

    // Layers are not owned; remove a layer before it dies.
    void AddLayer(UiLayer* layer);
    void RemoveLayer(UiLayer* layer);
    // Hides every UI layer from the frames drawn while set (a screenshot
    // without the interface). The canvas may instead just draw nothing.
    void SetUiHidden(bool hidden) { uiHidden_ = hidden; }
    bool uiHidden() const { return uiHidden_; }

    // Writes the frame drawn this frame as a 24-bit PNG (call from an
    // end-of-frame routine, after Render and before the present). False, with
    // an error logged, when there is no picture or the file cannot be written.
    bool SaveScreenshot(const std::string& path);
    // The frame drawn this frame, read back (the same moment as
    // SaveScreenshot); an empty image, with an error logged, when there is none.
    Image CaptureFrame();
    // Saves the next drawn frame to `path` at the end of that frame (as
    // SaveScreenshot does) and then calls `done` with the outcome; a later
    // request before then replaces this one.
    void RequestScreenshot(std::string path, std::function<void(bool)> done = {});
    // Where the in-game screenshot goes: Application::cacheDir()/cinderfairway.png.
    static std::string ScreenshotPath();

    Window* window() const { return window_.get(); }
    TextRenderer& text() { return text_; }
    WorldRenderer& world() { return world_; }
    // This frame's draw list (after Render).
    const DrawList& drawList() const { return drawList_; }
    // Whether this frame has been drawn and not yet presented.
    bool frameReady() const { return frameReady_; }

private:
    std::unique_ptr<Window> window_;
    TextRenderer text_;
    WorldRenderer world_;
    DrawList drawList_;
    std::vector<UiLayer*> layers_;
    bool uiHidden_ = false;
    std::string screenshotPath_;
    std::function<void(bool)> screenshotDone_;
    bool frameReady_ = false;
};

}  // namespace platform
