/*
 * Computes polygon areas and cuts a simple outline into triangles by clipping ears. EarClip first
 * removes repeated points and turns the outline counter-clockwise, which its corner and
 * containment tests rely on.
 */
#include "platform/render/Triangulator.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Twice the signed area of the triangle o, a, b: positive when it turns counter-clockwise, zero
// when the points are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

// Shoelace sum, left undivided: a counter-clockwise unit square gives 2, a clockwise one -2.
float Triangulator::SignedArea2(std::span<const Vector2> points) {
    float area = 0.0f;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        Vector2 a = points[i];
        Vector2 b = points[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// Appends to indices without clearing it, and the values refer to points, not to the reduced ring.
// False means either a degenerate outline with nothing added or a fan added as a fallback.
bool Triangulator::EarClip(std::span<const Vector2> points, std::vector<int>& indices) {
    std::vector<int> ring;
    ring.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (!ring.empty() && (points[ring.back()] - points[i]).sqrMagnitude() < 1e-12f) continue;
        ring.push_back(static_cast<int>(i));
    }
    while (ring.size() > 1 && (points[ring.front()] - points[ring.back()]).sqrMagnitude() < 1e-12f) ring.pop_back();
    if (ring.size() < 3) return false;

    float area = 0.0f;
    for (size_t i = 0; i < ring.size(); ++i) {
        Vector2 a = points[ring[i]];
        Vector2 b = points[ring[(i + 1) % ring.size()]];
        area += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area) < 1e-12f) return false;
    if (area < 0.0f) std::reverse(ring.begin(), ring.end());

    // Cut ears until a triangle is left; a pass that finds no ear means the
    // outline crosses itself, so the rest is cut as a fan to keep something.
    bool clean = true;
    size_t guard = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        size_t n = ring.size();
        int ip = ring[(i + n - 1) % n], ic = ring[i % n], in = ring[(i + 1) % n];
        Vector2 a = points[ip], b = points[ic], c = points[in];
        bool ear = Cross(a, b, c) > 0.0f;
        for (size_t k = 0; ear && k < n; ++k) {
            int v = ring[k];
            if (v == ip || v == ic || v == in) continue;
            Vector2 p = points[v];
            // Another vertex at the same place as a corner must not block the ear, since
            // InTriangle counts the border as inside.
            if (p == a || p == b || p == c) continue;
            if (InTriangle(p, a, b, c)) ear = false;
        }
        if (ear) {
            indices.insert(indices.end(), {ip, ic, in});
            ring.erase(ring.begin() + static_cast<long>(i % n));
            guard = 0;
            if (i >= ring.size()) i = 0;
            continue;
        }
        i = (i + 1) % n;
        // guard counts failures since the last cut, so every corner of the current ring has been
        // tried before giving up.
        if (++guard > n) {
            clean = false;
            for (size_t k = 1; k + 1 < ring.size(); ++k) indices.insert(indices.end(), {ring[0], ring[k], ring[k + 1]});
            return clean;
        }
    }
    // Each cut removes one vertex, so a ring of m points gives m - 2 triangles, this being the
    // last.
    indices.insert(indices.end(), {ring[0], ring[1], ring[2]});
    return clean;
}

}  // namespace platform
