#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Draws draw lists with SDL_RenderGeometry into the frame of one SDL renderer:
// alpha blending, one texture per image (uploaded once, again when its version
// changes), clip rectangles through SDL_RenderSetClipRect. Coordinates are
// logical pixels, origin top-left.
class Renderer {
public:
    // Does not take ownership of `renderer`; the window destroys it after this.
    Renderer(SDL_Renderer* renderer, int logicalWidth, int logicalHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame cleared to `clear`.
    void BeginFrame(Color clear);
    void Draw(const DrawList& list);
    // The frame drawn so far (call before Present), RGBA rows top to bottom, at
    // the size the picture occupies in the output (the logical size unless the
    // window was scaled).
    Image ReadPixels() const;
    // Writes the frame drawn so far as a 24-bit RGB PNG; false on failure.
    bool SavePng(const std::string& path) const;
    // Shows the frame; its pixels are undefined afterwards.
    void Present();
    // Releases textures of images nobody holds any more.
    void CollectTextures();

    int width() const { return width_; }
    int height() const { return height_; }
    // "opengl", "software", ...
    std::string name() const;
    bool accelerated() const;
    // Offscreen GL targets: wait for each frame's work at present.
    void SetFinishEachFrame(bool finish) { finishEachFrame_ = finish; }
    SDL_Renderer* sdl() const { return renderer_; }

private:
    bool finishEachFrame_ = false;
    SDL_Texture* TextureFor(const std::shared_ptr<const Image>& image);

    struct CachedTexture {
        std::weak_ptr<const Image> image;
        uint64_t version = 0;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    int width_;
    int height_;
    std::unordered_map<const Image*, CachedTexture> textures_;
    std::vector<uint8_t> scratch_;  // SDL_Vertex staging
};

}  // namespace platform
