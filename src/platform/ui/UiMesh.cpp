/*
 * Collects an element's convex polygons, cuts them along lines or to rectangles, and writes them
 * as triangles to a draw list. Positions stay in the element's space until Emit transforms them,
 * flips y and v, and applies the tint.
 */
#include "platform/ui/UiMesh.h"

namespace platform {

namespace {

UiVertex Mix(const UiVertex& a, const UiVertex& b, float t) {
    return {Vector2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t),
            Vector2::Lerp(a.uv, b.uv, t)};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void UiMesh::Add(UiPolygon polygon) {
    // A cut that leaves nothing yields an empty polygon, which is dropped here.
    if (polygon.vertices.size() < 3)
        return;
    polygons_.push_back(std::move(polygon));
}

void UiMesh::AddRect(const Rect& r, Color color, const std::shared_ptr<const Image>& image, const Rect& uv) {
    UiPolygon p;
    p.image = image;
    p.vertices = {{r.min(), color, uv.min()},
                  {{r.xMax(), r.yMin()}, color, {uv.xMax(), uv.yMin()}},
                  {r.max(), color, uv.max()},
                  {{r.xMin(), r.yMax()}, color, {uv.xMin(), uv.yMax()}}};
    Add(std::move(p));
}

// Walks the edges in order, keeping each start point on the inner side and adding a point where an
// edge crosses the line, so a convex polygon stays convex.
UiPolygon UiMesh::ClipHalfPlane(const UiPolygon& poly, Vector2 origin, Vector2 normal) {
    UiPolygon out;
    out.image = poly.image;
    const auto& v = poly.vertices;
    size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        const UiVertex& a = v[i];
        const UiVertex& b = v[(i + 1) % n];
        float da = Vector2::Dot(a.position - origin, normal);
        float db = Vector2::Dot(b.position - origin, normal);
        if (da >= 0.0f)
            out.vertices.push_back(a);
        // The ends lie on different sides, so the divisor is not zero: da = 3 and db = -1 put the
        // cut at t = 0.75.
        if ((da >= 0.0f) != (db >= 0.0f))
            out.vertices.push_back(Mix(a, b, da / (da - db)));
    }
    if (out.vertices.size() < 3)
        out.vertices.clear();
    return out;
}

UiPolygon UiMesh::ClipToRect(const UiPolygon& poly, const Rect& r) {
    UiPolygon p = ClipHalfPlane(poly, r.min(), {1, 0});
    p = ClipHalfPlane(p, r.min(), {0, 1});
    p = ClipHalfPlane(p, r.max(), {-1, 0});
    return ClipHalfPlane(p, r.max(), {0, -1});
}

void UiMesh::Emit(DrawList& list, const Affine& toScreen, float screenHeight, Color tint,
                  const ClipRect& clip) const {
    for (const UiPolygon& poly : polygons_) {
        // Callers can change the list through polygons(), past the check in Add.
        if (poly.vertices.size() < 3)
            continue;
        DrawBatch& batch = list.Batch(poly.image, clip);
        // The batch may already hold vertices, so indices count from its current end.
        int base = static_cast<int>(batch.vertices.size());
        for (const UiVertex& v : poly.vertices) {
            Vector3 s = toScreen.Apply({v.position.x, v.position.y, 0.0f});
            // Images are stored top row first, so v runs downwards on the screen.
            batch.vertices.push_back(
                {{s.x, screenHeight - s.y}, Multiply(v.color, tint), {v.uv.x, 1.0f - v.uv.y}});
        }
        // A fan around the first vertex, right only for convex polygons: four vertices give (0, 1,
        // 2) and (0, 2, 3).
        for (int i = 1; i + 1 < static_cast<int>(poly.vertices.size()); ++i)
            batch.indices.insert(batch.indices.end(), {base, base + i, base + i + 1});
    }
}

}  // namespace platform
