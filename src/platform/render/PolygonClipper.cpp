/*
 * Cuts a convex polygon by one axis-aligned line at a time. HalfPlane does the cutting; Inside
 * chains four cuts, each working on the last one's result, while Outside keeps the pieces that
 * fall beyond each side. An empty polygon passes through every cut as empty.
 */
#include "platform/render/PolygonClipper.h"

namespace platform {

namespace {
float Axis(Vector2 p, int axis) { return axis == 0 ? p.x : p.y; }
}  // namespace

PolygonClipper::Polygon PolygonClipper::HalfPlane(const Polygon& poly, int axis, float edge, bool keepGreater) {
    Polygon out;
    size_t n = poly.size();
    if (n == 0) return out;
    // A line crosses a convex outline at most twice, hence the two spare places.
    out.reserve(n + 2);
    auto inside = [&](const Vertex& v) { return keepGreater ? Axis(v.p, axis) >= edge : Axis(v.p, axis) <= edge; };
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % n];
        bool ina = inside(a), inb = inside(b);
        if (ina) out.push_back(a);
        // One end is inside and the other is not, so da and db differ and the division is defined.
        // With da = -2 and db = 6, t is 0.25: a quarter of the way from a to b.
        if (ina != inb) {
            float da = Axis(a.p, axis) - edge, db = Axis(b.p, axis) - edge;
            float t = da / (da - db);
            out.push_back({Vector2::Lerp(a.p, b.p, t), Color::Lerp(a.c, b.c, t)});
        }
    }
    if (out.size() < 3) out.clear();
    return out;
}

PolygonClipper::Polygon PolygonClipper::Inside(const Polygon& poly, const ClipRect& rect) {
    Polygon p = HalfPlane(poly, 0, rect.x, true);
    p = HalfPlane(p, 0, rect.x + rect.w, false);
    p = HalfPlane(p, 1, rect.y, true);
    return HalfPlane(p, 1, rect.y + rect.h, false);
}

void PolygonClipper::Outside(const Polygon& poly, const ClipRect& rect, std::vector<Polygon>& out) {
    float left = rect.x, right = rect.x + rect.w, top = rect.y, bottom = rect.y + rect.h;
    Polygon leftPart = HalfPlane(poly, 0, left, false);
    if (!leftPart.empty()) out.push_back(std::move(leftPart));
    Polygon rightPart = HalfPlane(poly, 0, right, true);
    if (!rightPart.empty()) out.push_back(std::move(rightPart));
    // Above and below are cut from this middle strip only, so the corner areas already in the left
    // and right pieces are not added twice.
    Polygon middle = HalfPlane(HalfPlane(poly, 0, left, true), 0, right, false);
    Polygon above = HalfPlane(middle, 1, top, false);
    if (!above.empty()) out.push_back(std::move(above));
    Polygon below = HalfPlane(middle, 1, bottom, true);
    if (!below.empty()) out.push_back(std::move(below));
}

}  // namespace platform
