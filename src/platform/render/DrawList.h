#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace platform {

// An RGBA8 image kept on the CPU (glyph runs, generated sprites). The renderer
// uploads it on first use and again whenever `version` changes.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom
    uint64_t version = 0;
};

struct DrawVertex {
    Vector2 position;  // screen pixels, origin top-left, y down (renderer space)
    Color color;
    Vector2 uv;  // 0..1 in the batch's image; ignored without one
};

// Screen-space clip rectangle in pixels (top-left origin); w < 0 means none.
struct ClipRect {
    float x = 0, y = 0, w = -1, h = -1;
    bool active() const { return w >= 0; }
    bool operator==(const ClipRect&) const = default;
};

// One run of triangles sharing an image and a clip rectangle.
struct DrawBatch {
    std::shared_ptr<const Image> image;  // none: flat colour
    ClipRect clip;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;  // triangles
};

// The frame's geometry in painter's order. World sprites and the UI canvas
// both append here; the renderer backend draws it with SDL_RenderGeometry.
class DrawList {
public:
    void Clear() { batches_.clear(); }
    // Starts a batch when image or clip differ from the current one.
    DrawBatch& Batch(const std::shared_ptr<const Image>& image, const ClipRect& clip);
    void AddTriangle(Vector2 a, Vector2 b, Vector2 c, Color color, const ClipRect& clip = {});
    // A flat quad; corners in order (either winding).
    void AddQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color, const ClipRect& clip = {});
    // An axis-aligned rectangle.
    void AddRect(Vector2 topLeft, Vector2 size, Color color, const ClipRect& clip = {});
    // The whole image stretched over the rectangle, tinted (multiplied) by `tint`.
    void AddImage(const std::shared_ptr<const Image>& image, Vector2 topLeft, Vector2 size, Color tint,
                  const ClipRect& clip = {});
    // A textured quad with its own corners and texture coordinates (a..d in order).
    void AddImageQuad(const std::shared_ptr<const Image>& image, const Vector2 corners[4], const Vector2 uvs[4],
                      Color tint, const ClipRect& clip = {});
    const std::vector<DrawBatch>& batches() const { return batches_; }
    size_t TriangleCount() const;

private:
    std::vector<DrawBatch> batches_;
};

}  // namespace platform
