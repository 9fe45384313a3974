/*
 * Turns an outline into convex counter-clockwise pieces small enough for Box2D. Decompose cleans
 * and orients the outline and returns it whole when it already fits; otherwise EarClip cuts it
 * into triangles and Join glues neighbours back together while the result stays convex. Until the
 * last step pieces are lists of indices into the cleaned points, so shared edges match exactly,
 * without comparing floats. After Clean, the sign tests rely on counter-clockwise order.
 */
#include "platform/physics/PolygonDecomposer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Compared with SignedArea2, so it is twice an area: pieces below 1e-5 square units are dropped.
constexpr float kMinPieceArea2 = 2e-5f;  // Box2D rejects slivers near its epsilon

// Positive when o, a, b turn left, zero when they are in line: (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, so a corner touching a
// candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Needs at least three points, counter-clockwise. Each pass cuts one corner off the ring, so n
// points give n - 2 triangles: a square 0,1,2,3 yields {3,0,1} and then {1,2,3}.
std::vector<std::vector<int>> EarClip(const std::vector<Vector2>& pts) {
    std::vector<std::vector<int>> tris;
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    while (ring.size() > 3) {
        const size_t n = ring.size();
        size_t ear = n;
        float bestCross = -1.0f;
        for (size_t i = 0; i < n && ear == n; ++i) {
            int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            float cr = Cross(pts[ia], pts[ib], pts[ic]);
            if (cr > bestCross)
                bestCross = cr;
            // Reflex and straight corners cannot be ears.
            if (cr <= 0.0f)
                continue;
            bool blocked = false;
            for (size_t k = 0; k < n && !blocked; ++k) {
                int ik = ring[k];
                // Skips by index, not position, so a different corner lying at the same spot still
                // blocks the ear.
                if (ik == ia || ik == ib || ik == ic)
                    continue;
                blocked = InTriangle(pts[ik], pts[ia], pts[ib], pts[ic]);
            }
            if (!blocked)
                ear = i;
        }
        if (ear == n) {
            // Self-touching outline: clip the most convex corner so the loop ends.
            for (size_t i = 0; i < n; ++i) {
                float cr = Cross(pts[ring[(i + n - 1) % n]], pts[ring[i]], pts[ring[(i + 1) % n]]);
                if (cr == bestCross) {
                    ear = i;
                    break;
                }
            }
        }
        // Taken in ring order to keep the winding, and before the erase shifts the positions.
        tris.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
        ring.erase(ring.begin() + static_cast<long>(ear));
    }
    tris.push_back(ring);
    return tris;
}

std::vector<Vector2> PointsOf(const std::vector<int>& piece, const std::vector<Vector2>& pts) {
    std::vector<Vector2> out;
    out.reserve(piece.size());
    for (int i : piece) out.push_back(pts[static_cast<size_t>(i)]);
    return out;
}

// Joins `a` and `b` along their shared edge, or returns empty when they share none.
std::vector<int> Join(const std::vector<int>& a, const std::vector<int>& b) {
    const size_t na = a.size(), nb = b.size();
    for (size_t i = 0; i < na; ++i) {
        int u = a[i], v = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            // Both pieces run counter-clockwise, so a shared edge appears in opposite directions.
            if (b[j] != v || b[(j + 1) % nb] != u)
                continue;
            // a: ... u | v ...; b runs v -> u, so insert b's other corners between u and v.
            std::vector<int> out;
            // With a = {3,0,1} and b = {1,2,3} the shared edge is 1 to 3: all of a is copied, then
            // b's corner 2, giving {3,0,1,2}.
            for (size_t k = 0; k <= i; ++k) out.push_back(a[k]);
            for (size_t k = 2; k < nb; ++k) out.push_back(b[(j + k) % nb]);
            for (size_t k = i + 1; k < na; ++k) out.push_back(a[k]);
            return out;
        }
    }
    return {};
}

}  // namespace

// Shoelace sum, closed by the wrap to the first point: a unit square gives 2, or -2 when
// clockwise.
float PolygonDecomposer::SignedArea2(std::span<const Vector2> p) {
    float s = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        s += a.x * b.y - a.y * b.x;
    }
    return s;
}

// Checks the turn at each corner, so a clockwise square fails. The small negative allowance lets
// nearly straight corners pass despite rounding.
bool PolygonDecomposer::IsConvex(std::span<const Vector2> p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f)
            return false;
    return true;
}

std::vector<Vector2> PolygonDecomposer::Clean(std::span<const Vector2> outline, float weldDistance) {
    std::vector<Vector2> pts;
    // Measured from the last kept point, so a run of close points is thinned, not collapsed: at
    // 0.002 spacing and a weld of 0.0025, every second point stays.
    for (Vector2 p : outline)
        if (pts.empty() || Vector2::Distance(pts.back(), p) > weldDistance)
            pts.push_back(p);
    while (pts.size() > 1 && Vector2::Distance(pts.front(), pts.back()) <= weldDistance) pts.pop_back();
    // Collinear corners add nothing and make Box2D's hull drop points.
    bool removed = true;
    // Removing a corner changes the turn at its neighbours, so passes repeat until one removes
    // nothing. A flat outline ends with two points, which callers must reject.
    while (removed && pts.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const size_t n = pts.size();
            Vector2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
            float len = Vector2::Distance(a, c);
            // The cross product is the span a-c times b's height above it, so for spans over 1
            // this means a height of at most 1e-6.
            if (std::fabs(Cross(a, b, c)) <= 1e-6f * std::max(len, 1.0f)) {
                pts.erase(pts.begin() + static_cast<long>(i));
                removed = true;
            }
        }
    }
    if (pts.size() >= 3 && SignedArea2(pts) < 0.0f)
        std::reverse(pts.begin(), pts.end());
    return pts;
}

std::vector<std::vector<Vector2>> PolygonDecomposer::Decompose(std::span<const Vector2> outline,
                                                               int maxVertices) {
    std::vector<Vector2> pts = Clean(outline, 0.0025f);
    if (pts.size() < 3 || SignedArea2(pts) < kMinPieceArea2)
        return {};
    if (static_cast<int>(pts.size()) <= maxVertices && IsConvex(pts))
        return {pts};

    std::vector<std::vector<int>> pieces = EarClip(pts);
    bool merged = true;
    // The scan restarts after a merge because the erase shifts indices and the grown piece may fit
    // others. Each merge removes one piece, so the loop ends.
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                // The two shared corners are counted twice: two triangles make 3 + 3 - 2 = 4
                // corners.
                if (static_cast<int>(pieces[i].size() + pieces[j].size()) - 2 > maxVertices)
                    continue;
                std::vector<int> joined = Join(pieces[i], pieces[j]);
                if (joined.empty() || !IsConvex(PointsOf(joined, pts)))
                    continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<long>(j));
                merged = true;
            }
        }
    }

    std::vector<std::vector<Vector2>> out;
    for (auto& piece : pieces) {
        // Merging can leave straight corners, so each piece is cleaned again before the area test.
        std::vector<Vector2> p = Clean(PointsOf(piece, pts), 0.0025f);
        if (p.size() < 3 || SignedArea2(p) < kMinPieceArea2)
            continue;
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace platform
