/*
 * Describes a vector shape by a few parameters and turns them into a coloured triangle mesh on
 * demand. The factories and setters only store values; mesh() picks the tessellation for the kind,
 * applies the gradient to the finished vertices and caches the result. Each change drops that
 * cache, so the next mesh() call rebuilds it. The helpers at the top append to the mesh they are
 * given, and they rely on empty() having filtered out degenerate shapes first.
 */
#include "platform/render/Shape.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Mathf.h"
#include "platform/render/Triangulator.h"

namespace platform {

namespace {

// Fewer than 3 segments cannot enclose an area, so such a request, the default 0 included, becomes
// 48.
int CircleSegments(int requested) { return requested >= 3 ? requested : 48; }

// Points of an arc from angle a0 to a1 (radians) around c, both ends included.
void Arc(std::vector<Vector2>& out, Vector2 c, float r, float a0, float a1, int steps) {
    // Gives steps + 1 points, 13 for 12 steps. `steps` is the divisor and must be at least 1.
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
}

// Fills the ring with triangles that share the centre, so every ring edge must be visible from
// there. The modulo closes it: with 4 points the last triangle uses ring points 3 and 0.
void FanFromCenter(Mesh& mesh, Vector2 center, const std::vector<Vector2>& ring, Color color) {
    int c = mesh.AddVertex(center, color);
    int first = static_cast<int>(mesh.vertices.size());
    for (Vector2 p : ring) mesh.AddVertex(p, color);
    int n = static_cast<int>(ring.size());
    for (int i = 0; i < n; ++i) mesh.AddTriangle(c, first + i, first + (i + 1) % n);
}

// A quarter turn, (1, 0) to (0, 1), with the length unchanged.
Vector2 Perp(Vector2 v) { return {-v.y, v.x}; }

// A polyline as a strip with mitred joins (bevelled where the mitre grows
// past twice the width, so sharp turns do not spike).
void Stroke(Mesh& mesh, const std::vector<Vector2>& pts, float width, bool closed, Color color) {
    // Consecutive points that coincide are dropped, because a segment of no length has no
    // direction to build a normal from.
    std::vector<Vector2> p;
    for (Vector2 q : pts)
        if (p.empty() || (q - p.back()).sqrMagnitude() > 1e-12f) p.push_back(q);
    // A closed line may repeat its first point at the end; the closing segment would then have no
    // length.
    if (closed && p.size() > 2 && (p.front() - p.back()).sqrMagnitude() < 1e-12f) p.pop_back();
    size_t n = p.size();
    if (n < 2 || width <= 0.0f) return;
    float half = width * 0.5f;
    size_t segments = closed ? n : n - 1;
    // Direction of segment s. The modulo matters for closed lines, whose segment n - 1 runs from
    // the last point back to the first.
    auto dir = [&](size_t s) { return (p[(s + 1) % n] - p[s]).normalized(); };
    std::vector<int> left(n), right(n);
    for (size_t i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0;
        bool hasNext = closed || i + 1 < n;
        // The ends of an open line have one neighbour, so both directions are taken from it and
        // the end is cut square.
        Vector2 dPrev = hasPrev ? dir((i + n - 1) % n) : dir(i);
        Vector2 dNext = hasNext ? dir(i) : dPrev;
        Vector2 nPrev = Perp(dPrev), nNext = Perp(dNext);
        Vector2 miter = (nPrev + nNext).normalized();
        // Cosine of half the turn. Dividing by it stretches the mitre so that the edges stay
        // `half` away from the line: a right-angle turn gives 0.707, and with width 2 the corner
        // lies 1.414 out. Below 0.5, a turn of more than 120 degrees, the bevel takes over. The
        // length test catches a line that doubles back, where the two normals cancel.
        float cosHalf = Vector2::Dot(miter, nNext);
        Vector2 offset;
        if (miter.sqrMagnitude() < 0.5f || cosHalf < 0.5f) {
            offset = nNext * half;  // too sharp: bevel towards the next segment
        } else {
            offset = miter * (half / cosHalf);
        }
        left[i] = mesh.AddVertex(p[i] + offset, color);
        right[i] = mesh.AddVertex(p[i] - offset, color);
    }
    // One quad per segment, as two triangles; on a closed line the last one joins point n - 1 to
    // point 0.
    for (size_t s = 0; s < segments; ++s) {
        size_t a = s, b = (s + 1) % n;
        mesh.AddTriangle(left[a], right[a], right[b]);
        mesh.AddTriangle(left[a], right[b], left[b]);
    }
}

// Rings of a radial circle; the colour eases out (1 - (1 - t)^2), so a light
// falls off fast near the edge and flat near the middle.
constexpr int kRadialRings = 8;

// Halfway out the colour has already gone 0.75 of the way to the edge colour.
float RadialEase(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

// Colours are interpolated linearly inside a triangle, so a single fan could not show the eased
// curve; the rings sample it in 8 steps. With 48 segments this makes 385 vertices and 720
// triangles.
void RadialCircle(Mesh& mesh, float radius, int segments, Color center, Color edge) {
    int c = mesh.AddVertex({}, center);
    int previous = -1;
    for (int ring = 1; ring <= kRadialRings; ++ring) {
        float t = static_cast<float>(ring) / static_cast<float>(kRadialRings);
        Color color = Color::Lerp(center, edge, RadialEase(t));
        int first = static_cast<int>(mesh.vertices.size());
        for (int i = 0; i < segments; ++i) {
            float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            mesh.AddVertex({radius * t * std::cos(a), radius * t * std::sin(a)}, color);
        }
        for (int i = 0; i < segments; ++i) {
            int j = (i + 1) % segments;
            // The innermost ring has no ring inside it and fans from the centre; each later one is
            // joined to the previous ring by quads.
            if (previous < 0) {
                mesh.AddTriangle(c, first + i, first + j);
                continue;
            }
            mesh.AddTriangle(previous + i, first + i, first + j);
            mesh.AddTriangle(previous + i, first + j, previous + j);
        }
        previous = first;
    }
}

// Other outlines: each vertex by its distance from the pivot over the farthest one.
void ApplyRadialGradient(Mesh& mesh, Color from, Color to) {
    float far = 0.0f;
    for (auto& v : mesh.vertices) far = std::max(far, v.position.magnitude());
    // If all vertices sit on the pivot, `far` is 0 and they take the start colour.
    for (auto& v : mesh.vertices) v.color = Color::Lerp(from, to, far > 0.0f ? v.position.magnitude() / far : 0.0f);
}

void ApplyGradient(Mesh& mesh, GradientDirection dir, Color from, Color to) {
    if (dir == GradientDirection::None || mesh.vertices.empty()) return;
    if (dir == GradientDirection::Radial) {
        ApplyRadialGradient(mesh, from, to);
        return;
    }
    // The range is measured on the vertices themselves: for y from -1 to 3, a vertex at 0 gets t =
    // 0.25. A mesh with no extent along the axis takes the start colour throughout.
    float lo = INFINITY, hi = -INFINITY;
    for (auto& v : mesh.vertices) {
        float k = dir == GradientDirection::Vertical ? v.position.y : v.position.x;
        lo = std::min(lo, k);
        hi = std::max(hi, k);
    }
    for (auto& v : mesh.vertices) {
        float k = dir == GradientDirection::Vertical ? v.position.y : v.position.x;
        float t = hi > lo ? (k - lo) / (hi - lo) : 0.0f;
        v.color = Color::Lerp(from, to, t);
    }
}

}  // namespace

Shape Shape::Polygon(std::vector<Vector2> points, Color color) {
    Shape s;
    s.kind_ = ShapeKind::Polygon;
    s.points_ = std::move(points);
    s.color_ = color;
    return s;
}

Shape Shape::Rect(Vector2 size, Color color) {
    float x = size.x * 0.5f, y = size.y * 0.5f;
    // The result is of kind Polygon, so its outline comes from the points; size_ plays no part in
    // it.
    Shape s = Polygon({{-x, -y}, {x, -y}, {x, y}, {-x, y}}, color);
    return s;
}

Shape Shape::RoundedRect(Vector2 size, float cornerRadius, Color color) {
    Shape s;
    s.kind_ = ShapeKind::RoundedRect;
    s.size_ = size;
    s.radius_ = cornerRadius;
    s.color_ = color;
    return s;
}

Shape Shape::Circle(float radius, Color color) {
    Shape s;
    s.kind_ = ShapeKind::Circle;
    s.radius_ = radius;
    s.color_ = color;
    return s;
}

Shape Shape::Line(std::vector<Vector2> points, float width, Color color, bool closed) {
    Shape s;
    s.kind_ = ShapeKind::Line;
    s.points_ = std::move(points);
    s.lineWidth_ = width;
    s.color_ = color;
    s.closed_ = closed;
    return s;
}

Shape& Shape::SetColor(Color c) {
    color_ = c;
    // Every setter has to end with this, or mesh() would go on returning the old triangles. Only
    // this object's pointer is dropped, so copies that share the mesh keep it.
    Changed();
    return *this;
}

Shape& Shape::SetVerticalGradient(Color bottom, Color top) {
    gradient_ = GradientDirection::Vertical;
    // The gradient starts from color_, so the former solid colour is overwritten.
    color_ = bottom;
    color2_ = top;
    Changed();
    return *this;
}

Shape& Shape::SetHorizontalGradient(Color left, Color right) {
    gradient_ = GradientDirection::Horizontal;
    color_ = left;
    color2_ = right;
    Changed();
    return *this;
}

Shape& Shape::SetRadialGradient(Color center, Color edge) {
    gradient_ = GradientDirection::Radial;
    color_ = center;
    color2_ = edge;
    Changed();
    return *this;
}

Shape& Shape::ClearGradient() {
    // color_ stays, so the shape falls back to the colour the gradient started from.
    gradient_ = GradientDirection::None;
    Changed();
    return *this;
}

Shape& Shape::SetSegments(int segments) {
    segments_ = segments;
    Changed();
    return *this;
}

Shape& Shape::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Changed();
    return *this;
}

Shape& Shape::SetSize(Vector2 size) {
    size_ = size;
    Changed();
    return *this;
}

Shape& Shape::SetRadius(float radius) {
    radius_ = radius;
    Changed();
    return *this;
}

Shape& Shape::SetLineWidth(float width) {
    lineWidth_ = width;
    Changed();
    return *this;
}

// Tells whether there is nothing to draw. mesh() depends on it to keep bad sizes away from the
// tessellation.
bool Shape::empty() const {
    switch (kind_) {
        case ShapeKind::Polygon: return points_.size() < 3;
        case ShapeKind::Circle: return radius_ <= 0.0f;
        case ShapeKind::RoundedRect: return size_.x <= 0.0f || size_.y <= 0.0f;
        case ShapeKind::Line: return points_.size() < 2 || lineWidth_ <= 0.0f;
    }
    return true;
}

ShapeBounds Shape::bounds() const {
    switch (kind_) {
        case ShapeKind::Circle: return {{-radius_, -radius_}, {radius_, radius_}};
        case ShapeKind::RoundedRect: return {size_ * -0.5f, size_ * 0.5f};
        case ShapeKind::Polygon:
        case ShapeKind::Line: break;
    }
    if (points_.empty()) return {};
    ShapeBounds b{points_[0], points_[0]};
    for (Vector2 p : points_) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    if (kind_ == ShapeKind::Line) {
        // The points mark the middle of the stroke, so width 0.2 adds 0.1 on each side.
        float h = lineWidth_ * 0.5f;
        b.min -= {h, h};
        b.max += {h, h};
    }
    return b;
}

const std::shared_ptr<const Mesh>& Shape::mesh() const {
    // The reference is to the member itself, which the next change resets; copy the pointer to
    // hold on to the mesh.
    if (mesh_) return mesh_;
    auto mesh = std::make_shared<Mesh>();
    // An empty shape still gets a mesh, one without triangles, so the result is never null.
    if (!empty()) {
        switch (kind_) {
            case ShapeKind::Polygon: {
                // Vertices go in by the order of points_, so the indices EarClip produces for the
                // points also fit the mesh.
                for (Vector2 p : points_) mesh->AddVertex(p, color_);
                Triangulator::EarClip(points_, mesh->indices);
                break;
            }
            case ShapeKind::Circle: {
                int n = CircleSegments(segments_);
                if (gradient_ == GradientDirection::Radial) {
                    RadialCircle(*mesh, radius_, n, color_, color2_);
                    break;
                }
                std::vector<Vector2> ring;
                for (int i = 0; i < n; ++i) {
                    float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
                    ring.push_back({radius_ * std::cos(a), radius_ * std::sin(a)});
                }
                FanFromCenter(*mesh, {}, ring, color_);
                break;
            }
            case ShapeKind::RoundedRect: {
                float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
                // A 4 by 2 rectangle with radius 3 gets radius 1. The upper limit is positive
                // because empty() has ruled out sizes of zero or less.
                float r = std::clamp(radius_, 0.0f, std::min(hx, hy));
                // Each corner is a quarter circle: 48 segments give 12 steps. The minimum of 1
                // protects the division in Arc when 3 segments are asked for.
                int steps = std::max(1, CircleSegments(segments_) / 4);
                std::vector<Vector2> ring;
                if (r <= 0.0f) {
                    ring = {{hx, -hy}, {hx, hy}, {-hx, hy}, {-hx, -hy}};
                } else {
                    const float q = Mathf::PI * 0.5f;
                    // The corners follow in order of rising angle, from (+x, -y) round to (-x,
                    // -y), so that the fan's edges between two arcs form the straight sides.
                    Arc(ring, {hx - r, -hy + r}, r, -q, 0.0f, steps);
                    Arc(ring, {hx - r, hy - r}, r, 0.0f, q, steps);
                    Arc(ring, {-hx + r, hy - r}, r, q, 2.0f * q, steps);
                    Arc(ring, {-hx + r, -hy + r}, r, 2.0f * q, 3.0f * q, steps);
                }
                FanFromCenter(*mesh, {}, ring, color_);
                break;
            }
            case ShapeKind::Line: Stroke(*mesh, points_, lineWidth_, closed_, color_); break;
        }
        // RadialCircle has already coloured its rings; a second pass would replace the eased
        // colours with linear ones.
        if (!(kind_ == ShapeKind::Circle && gradient_ == GradientDirection::Radial))
            ApplyGradient(*mesh, gradient_, color_, color2_);
    }
    mesh_ = std::move(mesh);
    return mesh_;
}

void Shape::Fields(FieldVisitor& f) {
    // Drops the mesh up front, so the next mesh() call is built from the values the visitor leaves
    // in the fields.
    Changed();
    f.Field("kind", kind_);
    f.Field("points", points_);
    f.Field("size", size_);
    f.Field("radius", radius_);
    f.Field("width", lineWidth_);
    f.Field("closed", closed_);
    f.Field("color", color_);
    f.Field("gradient", gradient_);
    f.Field("color2", color2_);
    f.Field("segments", segments_);
}

}  // namespace platform
