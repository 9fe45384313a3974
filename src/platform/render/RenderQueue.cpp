/*
 * Collects meshes and masks during a frame and turns them into screen triangles in one pass. The
 * Submit calls end in SubmitAtDepth, which stores an item with its sequence number; Flush projects
 * the masks, sorts pointers to the items and has Emit project, cull, clip and append each one.
 * Flush ends by clearing the queue, so items and masks last for a single flush.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/PolygonClipper.h"
#include "platform/render/Screen.h"

namespace platform {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Splits a convex polygon into a fan around its first vertex: four vertices give triangles 0 1 2
// and 0 2 3, shifted by base. An empty polygon adds nothing.
void EmitPolygon(const PolygonClipper::Polygon& poly, DrawBatch& batch) {
    int base = static_cast<int>(batch.vertices.size());
    for (auto& v : poly) batch.vertices.push_back({v.p, v.c, {}});
    for (size_t k = 1; k + 1 < poly.size(); ++k)
        batch.indices.insert(batch.indices.end(), {base, base + static_cast<int>(k), base + static_cast<int>(k) + 1});
}

}  // namespace

namespace detail {

// The camera reduced to what projecting a vertex needs.
struct Projection {
    // Only the camera's position is taken, not its rotation: the view always looks along +z with y
    // up.
    float cx, cy, cz, tanHalf, aspect, halfW, halfH, nearPlane;

    explicit Projection(const Camera& camera) {
        Vector3 c = camera.transform()->position();
        cx = c.x;
        cy = c.y;
        cz = c.z;
        tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
        aspect = camera.aspect();
        halfW = Screen::width() * 0.5f;
        halfH = Screen::height() * 0.5f;
        nearPlane = camera.nearClipPlane;
    }
    // Renderer pixels (y down); false at or behind the near plane.
    bool Pixel(Vector3 p, Vector2& out) const {
        // The near test comes before the divisions, so a positive near plane keeps d above zero.
        // On a 720-high screen with tanHalf 1, a point 10 ahead and 5 up has h = 10 and lands at y
        // = 360 * (1 - 0.5) = 180.
        float d = p.z - cz;
        if (d < nearPlane) return false;
        float h = tanHalf * d;
        out = {halfW * (1.0f + (p.x - cx) / (h * aspect)), halfH * (1.0f - (p.y - cy) / h)};
        return true;
    }
};

}  // namespace detail

void RenderQueue::Submit(const Shape& shape, const Affine& world, Color tint, int sortingOrder, MaskInteraction mask) {
    if (shape.empty()) return;
    SubmitAtDepth(shape.mesh(), world, tint, sortingOrder, world.t.z, mask);
}

void RenderQueue::Submit(std::shared_ptr<const Mesh> mesh, const Affine& world, Color tint, int sortingOrder,
                         MaskInteraction mask) {
    float depth = world.t.z;
    SubmitAtDepth(std::move(mesh), world, tint, sortingOrder, depth, mask);
}

void RenderQueue::SubmitAtDepth(std::shared_ptr<const Mesh> mesh, const Affine& world, Color tint, int sortingOrder,
                                float depth, MaskInteraction mask) {
    // Items that could show nothing are dropped here, so Emit can rely on a non-null mesh.
    if (!mesh || mesh->indices.empty() || tint.a <= 0.0f) return;
    items_.push_back(Item{std::move(mesh), world, tint, sortingOrder, depth, mask, sequence_++});
}

void RenderQueue::AddMask(const MaskRegion& mask) { masks_.push_back(mask); }

void RenderQueue::Clear() {
    items_.clear();
    masks_.clear();
    order_.clear();
    sequence_ = 0;
}

void RenderQueue::Flush(const Camera& camera, DrawList& out) {
    detail::Projection proj(camera);
    std::vector<ScreenMask> masks;
    for (const MaskRegion& m : masks_) {
        // Starting from inverted infinities lets the first corner set both bounds.
        Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
        bool visible = true;
        for (Vector3 corner : m.corners) {
            Vector2 p;
            if (!proj.Pixel(corner, p)) visible = false;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // One corner nearer than the near plane drops the whole mask for this frame; items then
        // behave as if it had not been added.
        if (!visible) continue;
        masks.push_back({ClipRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, m.backSortingOrder, m.frontSortingOrder});
    }

    // These pointers aim into items_, so nothing may be submitted between here and the Clear at
    // the end.
    order_.clear();
    order_.reserve(items_.size());
    for (const Item& item : items_) order_.push_back(&item);
    // std::sort does not keep the order of equal elements, so the sequence number settles ties and
    // keeps the picture the same from frame to frame. In order 0, depth 20 is drawn before depth
    // 10, and both before anything in order 1.
    std::sort(order_.begin(), order_.end(), [](const Item* a, const Item* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        if (a->depth != b->depth) return a->depth > b->depth;
        return a->sequence < b->sequence;
    });
    for (const Item* item : order_) Emit(*item, proj, masks, out);
    Clear();
}

void RenderQueue::Emit(const Item& item, const detail::Projection& proj, const std::vector<ScreenMask>& masks,
                       DrawList& out) {
    const Mesh& mesh = *item.mesh;
    // A member buffer, reused so that each item needn't allocate its own.
    projected_.resize(mesh.vertices.size());
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector2 local = mesh.vertices[i].position;
        // A single vertex nearer than the near plane skips the whole item; triangles are not cut
        // against that plane. Nothing has been appended yet, so returning here leaves no partial
        // mesh.
        if (!proj.Pixel(item.world.Apply({local.x, local.y, 0.0f}), projected_[i])) return;
        lo = {std::min(lo.x, projected_[i].x), std::min(lo.y, projected_[i].y)};
        hi = {std::max(hi.x, projected_[i].x), std::max(hi.y, projected_[i].y)};
    }
    // The bounding box lies wholly off one side of the screen.
    if (hi.x < 0.0f || hi.y < 0.0f || lo.x > Screen::width() || lo.y > Screen::height()) return;

    std::vector<const ScreenMask*> active;
    if (item.mask != MaskInteraction::None) {
        for (const ScreenMask& m : masks)
            if (item.sortingOrder >= m.back && item.sortingOrder <= m.front) active.push_back(&m);
        // With no mask covering its sorting order, an inside-only item has nowhere to show. An
        // outside-only one goes on and is drawn whole.
        if (item.mask == MaskInteraction::VisibleInsideMask && active.empty()) return;
    }

    DrawBatch& batch = out.Batch(nullptr, {});
    if (active.empty()) {
        // Mesh indices count from the mesh's own first vertex: with 100 vertices already in the
        // batch, index 2 becomes 102.
        int base = static_cast<int>(batch.vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i)
            batch.vertices.push_back({projected_[i], Multiply(mesh.vertices[i].color, item.tint), {}});
        for (int index : mesh.indices) batch.indices.push_back(base + index);
        return;
    }

    // Masked items are clipped triangle by triangle, because the clipper needs convex input and a
    // mesh outline may not be convex.
    std::vector<PolygonClipper::Polygon> pieces, next;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        PolygonClipper::Polygon tri;
        for (int k = 0; k < 3; ++k) {
            int v = mesh.indices[t + k];
            tri.push_back({projected_[v], Multiply(mesh.vertices[v].color, item.tint)});
        }
        if (item.mask == MaskInteraction::VisibleInsideMask) {
            for (const ScreenMask* m : active) {
                // Each mask clips the original triangle, not the previous result, so the item
                // shows in any of the masks rather than only where they all overlap.
                PolygonClipper::Polygon inside = PolygonClipper::Inside(tri, m->rect);
                if (!inside.empty()) EmitPolygon(inside, batch);
            }
            continue;
        }
        pieces.assign(1, tri);
        // Here each mask cuts what the previous ones left, so the remaining pieces lie outside
        // them all. One piece can become four per mask, so two masks can give up to 16.
        for (const ScreenMask* m : active) {
            next.clear();
            for (auto& piece : pieces) PolygonClipper::Outside(piece, m->rect, next);
            pieces.swap(next);
        }
        for (auto& piece : pieces) EmitPolygon(piece, batch);
    }
}

}  // namespace platform
