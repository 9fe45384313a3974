/*
 * Turns draw lists into SDL geometry calls and keeps a texture cache keyed by image address. A
 * frame runs BeginFrame, then Draw as often as needed, then ReadPixels or SavePng if the picture
 * is wanted, and last Present. Draw walks the batches in order, asks TextureFor for the texture of
 * a batch with an image and converts its vertices in a shared scratch buffer. The cache holds
 * images weakly, so it does not keep them alive; CollectTextures has to be called to free the
 * textures of dead ones.
 */
#include "platform/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/PngWriter.h"

using QuillonStudio::Debug::Log;

namespace platform {

namespace {

// Clamping first keeps overbright or negative channels from wrapping in the cast: 1.2 gives 255,
// -0.1 gives 0 and 0.5 gives 128 (127.5 rounded up).
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, int logicalWidth, int logicalHeight)
    : renderer_(renderer), width_(logicalWidth), height_(logicalHeight) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    // SDL textures belong to their renderer and die with it, so this has to run while renderer_
    // still exists.
    for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
}

void Renderer::BeginFrame(Color clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_RenderClear(renderer_);
    // Batches without a texture blend by this renderer-wide mode; textured ones use the mode set
    // on their texture in TextureFor.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* Renderer::TextureFor(const std::shared_ptr<const Image>& image) {
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    auto it = textures_.find(image.get());
    // A new image at a freed image's address must not reuse its texture.
    if (it != textures_.end() && it->second.image.lock() != image) {
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
        // Marks the entry as missing, so the block below builds a new texture for the live image.
        it = textures_.end();
    }
    if (it == textures_.end()) {
        SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image->width, image->height);
        // Failure is not cached: the next draw of this image tries again and logs again.
        if (!tex) {
            Log::Ef("Renderer: cannot create a %dx%d texture: %s", image->width, image->height, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        // The pitch is the length of a row in bytes, four per pixel, so a 64-pixel row takes 256.
        SDL_UpdateTexture(tex, nullptr, image->rgba.data(), image->width * 4);
        textures_[image.get()] = {image, image->version, tex};
        return tex;
    }
    // Pixels changed in place reach the texture only if the image's version changes too.
    if (it->second.version != image->version) {
        SDL_UpdateTexture(it->second.texture, nullptr, image->rgba.data(), image->width * 4);
        it->second.version = image->version;
    }
    return it->second.texture;
}

void Renderer::Draw(const DrawList& list) {
    ClipRect current;
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const DrawBatch& batch : list.batches()) {
        if (batch.indices.empty()) continue;
        // `current` mirrors the clip last given to SDL, so a run of batches with equal clips sets
        // it once.
        if (!(batch.clip == current)) {
            current = batch.clip;
            if (current.active()) {
                SDL_Rect r{static_cast<int>(std::floor(current.x)), static_cast<int>(std::floor(current.y)),
                           static_cast<int>(std::ceil(current.w)), static_cast<int>(std::ceil(current.h))};
                SDL_RenderSetClipRect(renderer_, &r);
            } else {
                SDL_RenderSetClipRect(renderer_, nullptr);
            }
        }
        SDL_Texture* texture = batch.image ? TextureFor(batch.image) : nullptr;
        // A null texture would make SDL fill the triangles with plain vertex colours, so a batch
        // whose image has no texture is left out whole.
        if (batch.image && !texture) continue;
        // The buffer keeps its capacity between batches. Take the pointer only after the resize,
        // which may move the storage; the loop then overwrites every element.
        scratch_.resize(batch.vertices.size() * sizeof(SDL_Vertex));
        auto* out = reinterpret_cast<SDL_Vertex*>(scratch_.data());
        for (size_t i = 0; i < batch.vertices.size(); ++i) {
            const DrawVertex& v = batch.vertices[i];
            out[i].position = {v.position.x, v.position.y};
            out[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
            out[i].tex_coord = {v.uv.x, v.uv.y};
        }
        // A failed batch is logged and the rest of the list is still drawn.
        if (SDL_RenderGeometry(renderer_, texture, out, static_cast<int>(batch.vertices.size()), batch.indices.data(),
                               static_cast<int>(batch.indices.size())) != 0) {
            Log::Ef("Renderer: SDL_RenderGeometry failed: %s", SDL_GetError());
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

Image Renderer::ReadPixels() const {
    Image image;
    // The viewport is where the logical picture lands in the output (letterbox bars excluded).
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // The viewport comes in logical units, so it is scaled to output pixels: 1280 wide at scale
    // 1.5 reads 1920.
    int w = static_cast<int>(std::lround(viewport.w * sx));
    int h = static_cast<int>(std::lround(viewport.h * sy));
    if (w <= 0 || h <= 0) return image;
    image.width = w;
    image.height = h;
    // The cast comes first so that the whole product is computed in size_t rather than int.
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
        Log::Ef("Renderer: cannot read the frame: %s", SDL_GetError());
        // Returns a fresh image, not the one already given a size, because SavePng recognises
        // failure by a zero width.
        return Image{};
    }
    image.version = 1;
    return image;
}

bool Renderer::SavePng(const std::string& path) const {
    Image frame = ReadPixels();
    if (frame.width == 0) return false;
    if (!PngWriter::Save(frame, path)) {
        Log::Ef("Renderer: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

void Renderer::Present() {
    SDL_RenderPresent(renderer_);
    // An offscreen GL target never swaps, so nothing makes the driver retire
    // the frame's work: finish it here or every frame's commands pile up.
    if (finishEachFrame_) {
        using Finish = void (*)();
        // Looked up once, on the first present with the flag on, and shared by all renderers; a
        // null result is kept as well and the wait is then skipped.
        static Finish finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
        if (finish) finish();
    }
}

void Renderer::CollectTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Only the weak pointer is consulted. The map key may be a dangling address by now and
        // must not be dereferenced.
        if (it->second.image.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

std::string Renderer::name() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "unknown";
    return info.name;
}

bool Renderer::accelerated() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

}  // namespace platform
