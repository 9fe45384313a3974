/*
 * Queues a vector shape with its transform, tint and sorting data. Simple mode passes on the
 * shape's own shared mesh, while Sliced and Tiled build a separate mesh, centred on the pivot, for
 * the wanted size. LaidOutMesh chooses between these and caches the built one until shape, size or
 * mode differs. size() supplies the dimensions for both drawing and worldBounds, so the two agree.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"
#include "platform/render/PolygonClipper.h"

namespace platform {

CF_REGISTER_COMPONENT(SpriteRenderer);

namespace {

// More tiles than this are not worth drawing one by one.
constexpr int kMaxTiles = 4096;

std::shared_ptr<const Mesh> Stretched(const Shape& shape, Vector2 size) {
    // Resizing a copy leaves the original's mesh alone and rebuilds the corners at their own
    // radius instead of stretching them.
    if (shape.kind() == ShapeKind::RoundedRect) return Shape(shape).SetSize(size).mesh();
    ShapeBounds b = shape.bounds();
    Vector2 from = b.size();
    // Bounds 2 wide drawn at size 6 give a factor of 3. A side without extent keeps factor 1,
    // which avoids dividing by zero.
    Vector2 k{from.x > 0 ? size.x / from.x : 1.0f, from.y > 0 ? size.y / from.y : 1.0f};
    Vector2 c = b.center();
    // Copies the mesh before moving vertices, because the original is shared with other users of
    // the shape.
    auto mesh = std::make_shared<Mesh>(*shape.mesh());
    for (auto& v : mesh->vertices) v.position = {(v.position.x - c.x) * k.x, (v.position.y - c.y) * k.y};
    return mesh;
}

std::shared_ptr<const Mesh> Tiled(const Shape& shape, Vector2 size) {
    ShapeBounds b = shape.bounds();
    Vector2 tile = b.size();
    auto mesh = std::make_shared<Mesh>();
    if (tile.x <= 0 || tile.y <= 0 || size.x <= 0 || size.y <= 0) return mesh;
    // The small slack stops rounding noise from adding a sliver: a ratio of 3.00001 gives 3 tiles,
    // while 2.5 gives 3 with the last one cut.
    int nx = static_cast<int>(std::ceil(size.x / tile.x - 1e-4f));
    int ny = static_cast<int>(std::ceil(size.y / tile.y - 1e-4f));
    if (nx * ny > kMaxTiles) return Stretched(shape, size);
    const Mesh& src = *shape.mesh();
    ClipRect area{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    // Tiles start at the area's lower-left corner and are cut at its far edges.
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            // Subtracting b.min puts the shape's lower corner on the tile's: with bounds from -0.5
            // to 0.5 and an area starting at -1.5, the first offset is -1.
            Vector2 offset = Vector2{area.x + tile.x * i, area.y + tile.y * j} - b.min;
            bool whole = (i + 1) * tile.x <= size.x + 1e-4f && (j + 1) * tile.y <= size.y + 1e-4f;
            // Tiles that fit entirely are copied with shifted indices, which spares them the
            // clipping and keeps their vertices shared.
            if (whole) {
                int base = static_cast<int>(mesh->vertices.size());
                for (auto& v : src.vertices) mesh->AddVertex(v.position + offset, v.color);
                for (int index : src.indices) mesh->indices.push_back(base + index);
                continue;
            }
            for (size_t t = 0; t + 2 < src.indices.size(); t += 3) {
                PolygonClipper::Polygon tri;
                for (int k = 0; k < 3; ++k) {
                    auto& v = src.vertices[src.indices[t + k]];
                    tri.push_back({v.position + offset, v.color});
                }
                PolygonClipper::Polygon cut = PolygonClipper::Inside(tri, area);
                int base = static_cast<int>(mesh->vertices.size());
                for (auto& v : cut) mesh->AddVertex(v.p, v.c);
                // A triangle cut by a rectangle stays convex, so a fan from its first vertex fills
                // it: 5 vertices make 3 triangles, and fewer than 3 make none.
                for (size_t k = 1; k + 1 < cut.size(); ++k)
                    mesh->AddTriangle(base, base + static_cast<int>(k), base + static_cast<int>(k) + 1);
            }
        }
    }
    return mesh;
}

}  // namespace

Vector2 SpriteRenderer::size() const {
    // The shape's own size stands in only if neither component is positive.
    bool set = size_.x > 0.0f || size_.y > 0.0f;
    if (drawMode == SpriteDrawMode::Simple || !set) return shape.bounds().size();
    return size_;
}

ShapeBounds SpriteRenderer::worldBounds() const {
    ShapeBounds local = shape.bounds();
    if (drawMode != SpriteDrawMode::Simple) {
        Vector2 s = size();
        // Laid-out meshes are centred on the pivot even if the shape's own bounds are not.
        local = {s * -0.5f, s * 0.5f};
    }
    Affine m = transform()->localToWorldMatrix();
    Vector2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    ShapeBounds out{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    // Under rotation any corner can become the extreme one, so all four are transformed; a unit
    // square turned by 45 degrees gives a box about 1.414 wide.
    for (Vector2 c : corners) {
        Vector3 w = m.Apply({c.x, c.y, 0.0f});
        out.min = {std::min(out.min.x, w.x), std::min(out.min.y, w.y)};
        out.max = {std::max(out.max.x, w.x), std::max(out.max.y, w.y)};
    }
    return out;
}

std::shared_ptr<const Mesh> SpriteRenderer::LaidOutMesh() const {
    const std::shared_ptr<const Mesh>& base = shape.mesh();
    if (drawMode == SpriteDrawMode::Simple) return base;
    Vector2 s = size();
    // A changed shape shows up as a different mesh pointer. Since laidOutFrom_ keeps the old mesh
    // alive, a new one cannot appear at the same address and pass for it.
    if (laidOut_ && laidOutFrom_ == base && laidOutSize_ == s && laidOutMode_ == drawMode) return laidOut_;
    laidOut_ = drawMode == SpriteDrawMode::Sliced ? Stretched(shape, s) : Tiled(shape, s);
    laidOutFrom_ = base;
    laidOutSize_ = s;
    laidOutMode_ = drawMode;
    return laidOut_;
}

void SpriteRenderer::Submit(RenderQueue& queue) {
    if (shape.empty()) return;
    // The tint goes along separately from the mesh, so changing `color` needs no rebuild.
    queue.Submit(LaidOutMesh(), transform()->localToWorldMatrix(), color, sortingOrder, maskInteraction);
}

void SpriteRenderer::Fields(FieldVisitor& f) {
    f.Field("shape", shape);
    f.Field("color", color);
    f.Field("drawMode", drawMode);
    f.Field("size", size_);
    Renderable::Fields(f);
}

}  // namespace platform
