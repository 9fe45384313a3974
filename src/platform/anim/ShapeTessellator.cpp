/*
 * Builds indexed triangles for polygons, ellipses, boxes and polylines, adding them to vertex and
 * index lists owned by the caller. Indices are offset by the vertex count found on entry, so
 * several shapes can share one pair of lists. Ellipses and boxes become counter-clockwise outlines
 * filled by a fan, polygons go through ear clipping, and a polyline becomes one quad per segment
 * plus optional discs. No state is kept between calls.
 */
#include "platform/anim/ShapeTessellator.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

// Twice the signed area of triangle o, a, b: positive when the path turns counter-clockwise, zero
// when the points are in line. With o (0,0), a (1,0), b (0,1) it gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise outlines. The square (0,0), (1,0), (1,1), (0,1)
// sums to 2 and returns 1; reversed, it returns -1.
float SignedArea(const std::vector<Vector2>& p) {
    float area = 0.0f;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a corner touching a
// candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Appends a fan around `center` (counter-clockwise outline).
void Fan(Vector2 center, const std::vector<Vector2>& outline, std::vector<Vector2>& vertices,
         std::vector<int>& tris) {
    // Taken before the centre is pushed, so `base` is the centre and `base + 1` the first outline
    // point. Four points added to empty lists give (0,1,2), (0,2,3), (0,3,4), (0,4,1); the modulo
    // closes the last one.
    int base = static_cast<int>(vertices.size());
    vertices.push_back(center);
    vertices.insert(vertices.end(), outline.begin(), outline.end());
    int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        tris.push_back(base);
        tris.push_back(base + 1 + i);
        tris.push_back(base + 1 + (i + 1) % n);
    }
}

// Each segment's ends must lie strictly on opposite sides of the other. Segments that only touch,
// or overlap along one line, do not count as crossing.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
           ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f));
}

// Whether two edges that do not share a corner cross each other.
bool SelfCrossing(const std::vector<Vector2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t k = i + 2; k < n; ++k) {
            // The first and last edges meet at p[0], so they are neighbours although their indices
            // are far apart.
            if (i == 0 && k == n - 1)
                continue;
            if (SegmentsCross(p[i], p[(i + 1) % n], p[k], p[(k + 1) % n]))
                return true;
        }
    return false;
}

}  // namespace

int ShapeTessellator::SegmentsFor(float radius) {
    int n = static_cast<int>(std::ceil(2.0f * kPi * std::fabs(radius) / 0.012f));
    return std::clamp(n, 12, 48);
}

bool ShapeTessellator::Polygon(const std::vector<Vector2>& input, std::vector<Vector2>& vertices,
                               std::vector<int>& triangles, std::string* error) {
    if (input.size() < 3) {
        if (error)
            *error = "a polygon needs at least 3 points";
        return false;
    }
    // The input checks come before anything is appended, so a polygon rejected by them leaves both
    // lists as they were.
    if (SelfCrossing(input)) {
        if (error)
            *error = "the polygon crosses itself and cannot be filled";
        return false;
    }
    float area = SignedArea(input);
    if (std::fabs(area) < 1e-9f) {
        if (error)
            *error = "the polygon has no area";
        return false;
    }
    int base = static_cast<int>(vertices.size());
    // Vertices keep the input order whichever way the outline winds. Only the index ring is
    // reversed, so a ring entry plus `base` still names the right vertex.
    vertices.insert(vertices.end(), input.begin(), input.end());
    // Ear clipping over a counter-clockwise index ring.
    std::vector<int> ring(input.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    if (area < 0.0f)
        std::reverse(ring.begin(), ring.end());
    auto at = [&](int i) { return input[static_cast<size_t>(i)]; };
    // Each pass removes one corner or returns, so n corners need at most n - 3 passes. Five
    // corners take at most 2 passes, far below the limit of 33.
    size_t guard = ring.size() * ring.size() + 8;
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0, n = ring.size(); i < n; ++i) {
            int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            Vector2 a = at(ia), b = at(ib), c = at(ic);
            float turn = Cross(a, b, c);
            if (turn < 0.0f)
                continue;        // reflex corner
            // The corner leaves the ring without a triangle; its vertex stays in the list so that
            // later indices do not shift. Consecutive duplicate points also end up here.
            if (turn == 0.0f) {  // a point on a straight run adds nothing
                ring.erase(ring.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
            bool blocked = false;
            for (int k : ring) {
                if (k == ia || k == ib || k == ic)
                    continue;
                Vector2 p = at(k);
                // A different index can hold the same position as an ear corner. InTriangle would
                // count it as inside and block the ear, so it is skipped.
                if (p == a || p == b || p == c)
                    continue;
                if (InTriangle(p, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked)
                continue;
            triangles.insert(triangles.end(), {base + ia, base + ib, base + ic});
            // The erase makes `n` and the loop index stale, hence the break and a fresh scan. A
            // convex square first gives (3,0,1), leaving 1, 2, 3 for the final triangle.
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            if (error)
                *error = "the polygon crosses itself and cannot be filled";
            return false;
        }
    }
    if (ring.size() == 3 && Cross(at(ring[0]), at(ring[1]), at(ring[2])) != 0.0f)
        triangles.insert(triangles.end(), {base + ring[0], base + ring[1], base + ring[2]});
    return true;
}

void ShapeTessellator::Ellipse(Vector2 center, Vector2 radii, int segments, std::vector<Vector2>& vertices,
                               std::vector<int>& triangles) {
    segments = std::max(segments, 6);
    std::vector<Vector2> outline;
    outline.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        outline.push_back({center.x + radii.x * std::cos(t), center.y + radii.y * std::sin(t)});
    }
    Fan(center, outline, vertices, triangles);
}

void ShapeTessellator::Box(Vector2 center, Vector2 size, float degrees, float cornerRadius,
                           std::vector<Vector2>& vertices, std::vector<int>& triangles) {
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    // A radius beyond half the shorter side would make the corner arcs overlap. A 4 by 2 box asked
    // for radius 5 gets 1, which turns its short sides into half circles.
    float r = std::clamp(cornerRadius, 0.0f, std::min(hx, hy));
    std::vector<Vector2> outline;
    if (r <= 0.0f) {
        outline = {{hx, -hy}, {hx, hy}, {-hx, hy}, {-hx, -hy}};
    } else {
        const int arc = std::max(3, SegmentsFor(r) / 4);
        const Vector2 corners[4] = {
            {hx - r, -hy + r}, {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}};
        for (int c = 0; c < 4; ++c) {
            // Corner 0 starts at -90 degrees and each later one 90 degrees further, matching the
            // order of `corners`. Both arc ends are emitted, so the fan's edges between corners
            // form the straight sides.
            float start = -0.5f * kPi + 0.5f * kPi * static_cast<float>(c);
            for (int i = 0; i <= arc; ++i) {
                float t = start + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(arc);
                outline.push_back({corners[c].x + r * std::cos(t), corners[c].y + r * std::sin(t)});
            }
        }
    }
    float rad = degrees * kPi / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    // The outline is built around the origin, so turning comes before moving; the other order
    // would swing the box around the origin.
    for (Vector2& p : outline) p = {center.x + p.x * cs - p.y * sn, center.y + p.x * sn + p.y * cs};
    Fan(center, outline, vertices, triangles);
}

void ShapeTessellator::Line(const std::vector<Vector2>& points, float width, bool round,
                            std::vector<Vector2>& vertices, std::vector<int>& triangles) {
    float h = std::fabs(width) * 0.5f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vector2 a = points[i], b = points[i + 1];
        Vector2 dir = (b - a).normalized();
        // Without a direction there is no normal to widen along, so the segment gets no quad.
        if (dir == Vector2{})
            continue;
        // The normal points left of the direction, at half the width. From (0,0) to (2,0) with
        // width 1 it is (0,0.5), and the quad runs (0,-0.5), (2,-0.5), (2,0.5), (0,0.5),
        // counter-clockwise.
        Vector2 n{-dir.y * h, dir.x * h};
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a - n, b - n, b + n, a + n});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!round || h <= 0.0f)
        return;
    const int segments = std::max(8, SegmentsFor(h));
    // A disc on every point rounds the two ends and also fills the wedge left open on the outside
    // of each bend.
    for (Vector2 p : points) Ellipse(p, {h, h}, segments, vertices, triangles);
}

}  // namespace platform
